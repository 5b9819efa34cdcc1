# Include roots that make the layers of the tree visible one by one. A header
# is included from the top of the tree ("host/cvnkrn32.h"), but no target sees
# the top itself: each folder gets a root in the build tree holding only a
# link named after the folder, and a target sees the roots of the folders it
# links to. An include against the direction of the layers then names a file
# that is not on the target's path, and the build fails.

set(CVN_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# cvn_layer_root(NAME FOLDER OUT_VAR): a root NAME holding FOLDER of the tree
# under its own name (FOLDER may be nested: tools/simple).
function(cvn_layer_root name folder out_var)
    set(root ${CVN_LAYER_ROOTS}/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# cvn_layer_files_root(NAME OUT_VAR FILE...): a root NAME holding only the
# given files of the tree (paths from the top), each at its own path.
function(cvn_layer_files_root name out_var)
    set(root ${CVN_LAYER_ROOTS}/${name})
    file(REMOVE_RECURSE ${root})
    foreach(file IN LISTS ARGN)
        get_filename_component(parent ${root}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${file} ${root}/${file} SYMBOLIC)
    endforeach()
    set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# Windows build: the plug-in as CVNSYN32.DLL with its one export, in
# ${CVN_WINDOWS_BIN_DIR} beside the test hosts. Every module links the compiler's runtimes statically,
# so none needs a mingw DLL at run time.

find_program(CVN_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)

set(CVN_WINDOWS_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CVN_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

# Import library of a host library from its .def of decorated names: with -k
# the library resolves __imp__Name@N and imports the plain Name, by name.
function(cvn_import_library target def)
    set(library ${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a)
    add_custom_command(OUTPUT ${library}
        COMMAND ${CVN_DLLTOOL} -k -d ${def} -l ${library}
        DEPENDS ${def}
        COMMENT "Making the import library of ${target}")
    add_custom_target(${target}_import_library DEPENDS ${library})
    set(${target}_IMPORT_LIBRARY ${library} PARENT_SCOPE)
endfunction()

cvn_import_library(cvnkrn32 ${CMAKE_CURRENT_SOURCE_DIR}/cvnkrn32.def)
cvn_import_library(cvnusr32 ${CMAKE_CURRENT_SOURCE_DIR}/cvnusr32.def)

function(cvn_windows_module target fileName)
    string(REGEX MATCH "[^.]+$" suffix ${fileName})
    string(REGEX REPLACE "\\.[^.]+$" "" base ${fileName})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${base} PREFIX "" SUFFIX ".${suffix}"
        RUNTIME_OUTPUT_DIRECTORY ${CVN_WINDOWS_BIN_DIR}
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_link_options(${target} PRIVATE ${CVN_STATIC_RUNTIME})
endfunction()

# The plug-in: its code, its compiled resources, the one export of its .def.
set_source_files_properties(${CVN_PLUGIN_RES_OBJECT} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
add_library(CVNSYN32 SHARED $<TARGET_OBJECTS:cvnsyn_plugin_objects> ${CVN_PLUGIN_RES_OBJECT}
                            ${CMAKE_CURRENT_SOURCE_DIR}/cvnsyn32.def)
cvn_windows_module(CVNSYN32 CVNSYN32.DLL)
add_dependencies(CVNSYN32 cvnsyn_resources_compiled cvnkrn32_import_library cvnusr32_import_library)
target_link_libraries(CVNSYN32 PRIVATE ${cvnkrn32_IMPORT_LIBRARY} ${cvnusr32_IMPORT_LIBRARY})

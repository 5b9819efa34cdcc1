# Windows build: the plug-in as CVNSYN32.DLL with its one export, the stand-in
# host as CVNKRN32.dll and CVNUSR32.dll, all three in ${CVN_WINDOWS_BIN_DIR}
# beside the test hosts. Every module links the compiler's runtimes statically,
# so none needs a mingw DLL at run time.

find_program(CVN_DLLTOOL NAMES i686-w64-mingw32-dlltool dlltool REQUIRED)

set(CVN_WINDOWS_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CVN_STATIC_RUNTIME -static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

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

# The export table of a stand-in host library: every name of the import .def
# under its plain name (Name = Name@N; the cdecl ones as they are), then the
# stand-in's control functions (plain C names) listed one per line in `controls`.
function(cvn_standin_export_def output importDef controls)
    file(STRINGS ${importDef} lines)
    set(text "")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line MATCHES "^;" OR line STREQUAL "" OR line STREQUAL "EXPORTS")
            continue()
        elseif(line MATCHES "^LIBRARY ")
            string(APPEND text "${line}\nEXPORTS\n")
        elseif(line MATCHES "^([A-Za-z_0-9]+)@([0-9]+)$")
            string(APPEND text "    ${CMAKE_MATCH_1} = ${line}\n")
        else()
            string(APPEND text "    ${line}\n")
        endif()
    endforeach()
    foreach(name IN LISTS controls)
        string(APPEND text "    ${name}\n")
    endforeach()
    file(WRITE ${output}.in "${text}")
    configure_file(${output}.in ${output} COPYONLY)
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
add_library(CVNSYN32 SHARED ${CVN_PLUGIN_RES_OBJECT} ${CMAKE_CURRENT_SOURCE_DIR}/cvnsyn32.def)
target_link_libraries(CVNSYN32 PRIVATE ${CVN_PLUGIN_LAYERS})
cvn_windows_module(CVNSYN32 CVNSYN32.DLL)
add_dependencies(CVNSYN32 cvnsyn_resources_compiled cvnkrn32_import_library cvnusr32_import_library)
target_link_libraries(CVNSYN32 PRIVATE ${cvnkrn32_IMPORT_LIBRARY} ${cvnusr32_IMPORT_LIBRARY})

# The stand-in host, with the control functions that test hosts call
# (standin_control.h).
set(CVN_STANDIN_KERNEL_CONTROLS
    CvnTestCreateDocument CvnTestDestroyDocument CvnTestSetSamples CvnTestFrameCount
    CvnTestCommittedSample CvnTestPlaceWindow CvnTestStartHostLog CvnTestHostCallCount
    CvnTestHostCallName CvnTestMessageBoxCount CvnTestMessageBoxText CvnTestShowMessageBoxes)
set(CVN_STANDIN_UI_CONTROLS
    CvnTestCancelProgressAtUpdate CvnTestSetPresetStoreDirectory CvnTestSetDialogScript
    CvnTestLastDialogRan CvnTestLastDialogAccepted CvnTestLastDialogResults CvnTestLastDialogError
    CvnTestLastPreviewStatus CvnTestSetInspector)
cvn_standin_export_def(${CMAKE_CURRENT_BINARY_DIR}/CVNKRN32.def
    ${CMAKE_CURRENT_SOURCE_DIR}/cvnkrn32.def "${CVN_STANDIN_KERNEL_CONTROLS}")
cvn_standin_export_def(${CMAKE_CURRENT_BINARY_DIR}/CVNUSR32.def
    ${CMAKE_CURRENT_SOURCE_DIR}/cvnusr32.def "${CVN_STANDIN_UI_CONTROLS}")

# The kernel holds the stand-in's documents and its one call log. Besides its
# .def it exports its own C++ side too (not the runtimes linked into it), which
# the UI library links against (the preview document, the log), so that the
# process has one of each.
add_library(CVNKRN32 SHARED ${CMAKE_CURRENT_SOURCE_DIR}/standin_kernel_control.cpp
                            ${CMAKE_CURRENT_BINARY_DIR}/CVNKRN32.def)
target_link_libraries(CVNKRN32 PRIVATE standin_kernel_objects standin_common cvn_exports)
cvn_windows_module(CVNKRN32 CVNKRN32.dll)
target_link_options(CVNKRN32 PRIVATE -Wl,--export-all-symbols
    -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libmingwex.a)

add_library(CVNUSR32 SHARED ${CMAKE_CURRENT_SOURCE_DIR}/standin_ui_control.cpp
                            ${CMAKE_CURRENT_BINARY_DIR}/CVNUSR32.def)
# winmm: the preview plays through waveOut.
target_link_libraries(CVNUSR32 PRIVATE ${CVN_STANDIN_UI_OBJECTS} cvn_exports winmm)
cvn_windows_module(CVNUSR32 CVNUSR32.dll)
add_dependencies(CVNUSR32 cvnkrn32_import_library)
# The host functions through the import library of decorated names, the C++
# side through the kernel's own.
target_link_libraries(CVNUSR32 PRIVATE ${cvnkrn32_IMPORT_LIBRARY} CVNKRN32)

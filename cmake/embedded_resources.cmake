# cvn_embedded_resources(RC SYMBOL OUT_VAR): compiles the resource script RC
# with windres into a .res file beside the build's sources, and turns that into
# a C++ source defining the bytes `SYMBOL` and their size `SYMBOL`Size, so that
# a native program carries the same compiled resources as a DLL. OUT_VAR
# receives the generated source; the .res file is ${CMAKE_CURRENT_BINARY_DIR}/NAME.res.
# The machine's own C compiler preprocesses the scripts, with the options
# windres gives its default one, so that a native build needs binutils'
# windres alone and no mingw compiler.
set(CVN_NATIVE_RC_PREPROCESSOR --preprocessor=${CMAKE_C_COMPILER} --preprocessor-arg=-E
    --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

function(cvn_embedded_resources rc symbol out_var)
    get_filename_component(name ${rc} NAME_WE)
    get_filename_component(dir ${rc} DIRECTORY)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_res.cpp)
    file(GLOB inputs CONFIGURE_DEPENDS ${dir}/*.rc ${dir}/*.h ${dir}/*.bmp ${dir}/bitmaps/*.bmp)
    add_custom_command(OUTPUT ${res}
        COMMAND ${CVN_WINDRES} ${CVN_NATIVE_RC_PREPROCESSOR} -O res -I ${dir} -i ${rc} -o ${res}
        DEPENDS ${inputs}
        COMMENT "Compiling ${name}.rc")
    add_custom_command(OUTPUT ${cpp}
        COMMAND ${CMAKE_COMMAND} -D INPUT=${res} -D OUTPUT=${cpp} -D SYMBOL=${symbol}
                -P ${CMAKE_SOURCE_DIR}/cmake/embed_resources.cmake
        DEPENDS ${res} ${CMAKE_SOURCE_DIR}/cmake/embed_resources.cmake)
    set(${out_var} ${cpp} PARENT_SCOPE)
endfunction()

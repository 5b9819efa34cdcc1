# cvn_embedded_resources(RC SYMBOL OUT_VAR): compiles the resource script RC
# with windres into a .res file beside the build's sources, and turns that into
# a C++ source defining the bytes `SYMBOL` and their size `SYMBOL`Size, so that
# a native program carries the same compiled resources as a DLL. OUT_VAR
# receives the generated source; the .res file is ${CMAKE_CURRENT_BINARY_DIR}/NAME.res.
function(cvn_embedded_resources rc symbol out_var)
    get_filename_component(name ${rc} NAME_WE)
    get_filename_component(dir ${rc} DIRECTORY)
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_res.cpp)
    file(GLOB inputs CONFIGURE_DEPENDS ${dir}/*.rc ${dir}/*.h ${dir}/*.bmp ${dir}/bitmaps/*.bmp)
    add_custom_command(OUTPUT ${res}
        COMMAND ${CVN_WINDRES} -O res -I ${dir} -i ${rc} -o ${res}
        DEPENDS ${inputs}
        COMMENT "Compiling ${name}.rc")
    add_custom_command(OUTPUT ${cpp}
        COMMAND ${CMAKE_COMMAND} -D INPUT=${res} -D OUTPUT=${cpp} -D SYMBOL=${symbol}
                -P ${CMAKE_SOURCE_DIR}/cmake/embed_resources.cmake
        DEPENDS ${res} ${CMAKE_SOURCE_DIR}/cmake/embed_resources.cmake)
    set(${out_var} ${cpp} PARENT_SCOPE)
endfunction()

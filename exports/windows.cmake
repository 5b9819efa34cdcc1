# Windows build: placeholder, completed by the Windows build work.
add_library(CVNSYN32 SHARED $<TARGET_OBJECTS:cvnsyn_plugin_objects>)

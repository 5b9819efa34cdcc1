// The native counterpart of cvnsyn32.def: the one export, the entry point and
// the compiled resources of the plug-in.
#include "exports/cvnsyn32_module.h"

#include "plugin/entry.h"

extern const unsigned char CvnSyn32Resources[];
extern const size_t CvnSyn32ResourcesSize;

namespace {

// Through void(*)(), the generic function pointer, as GetProcAddress hands it out.
const Win32LinkedExport kExports[] = {
    {"CorvanePlugIn", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&CorvanePlugIn))},
};

} // namespace

const Win32LinkedModule CvnSyn32LinkedModule = {
    "CVNSYN32.DLL", CvnSyn32Resources, CvnSyn32ResourcesSize, DllMain, kExports, 1,
};

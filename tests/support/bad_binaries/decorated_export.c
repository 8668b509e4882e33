/* Exported without a .def file: the 32-bit __stdcall name comes out decorated. */
__declspec(dllexport) int __stdcall Decorated(int value) { return value; }

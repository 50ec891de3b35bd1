// A library with a .api name but without PlugInMain.
extern "C" __attribute__((visibility("default"))) int NotAPlugIn() { return 0; }

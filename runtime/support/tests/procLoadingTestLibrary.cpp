// A library the dynamic loading tests load by file name.
extern "C" int zrkProcLoadingAnswer() { return 42; }

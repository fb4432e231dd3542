// A module that calls a function no library defines, as a module built
// without one of its sources would.
void undefinedInAnyLibrary();

extern "C" __attribute__((visibility("default"))) void KelmikoUnresolvedCall()
{
    undefinedInAnyLibrary();
}

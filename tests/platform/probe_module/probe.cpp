// A module used only by the loader's tests.
extern "C" __attribute__((visibility("default"))) int KelmikoProbeAnswer()
{
    return 42;
}

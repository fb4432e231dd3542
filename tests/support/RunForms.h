#pragma once

class TMainForm;

namespace TestSupport {

// The main window and every dialog of the run, created as start-up creates
// them, for one test; the destructor throws away unsaved edits and deletes
// them all, which clears every dialog pointer of the run.
class RunForms final
{
public:
    // With `shown`, waits until the main window is on the (offscreen) screen.
    explicit RunForms(bool shown = true);
    ~RunForms();

    RunForms(const RunForms &) = delete;
    RunForms &operator=(const RunForms &) = delete;

    TMainForm &window() const;
};

} // namespace TestSupport

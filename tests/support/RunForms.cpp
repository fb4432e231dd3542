#include "RunForms.h"

#include "DocumentFiles.h"
#include "TestSupport.h"

#include "app/Main.h"
#include "app/Startup.h"

#include <QTest>

namespace TestSupport {

namespace {

// Every test starts with the plain document kind, whatever the one before
// set (linked whole into each test of the main window, so this runs).
const bool g_documentKindReset = (addSeamReset([] { DocumentKindFlag = false; }), true);

} // namespace

RunForms::RunForms(bool shown)
{
    Startup::createForms();
    if (shown) {
        MainForm->show();
        if (!QTest::qWaitForWindowExposed(MainForm))
            QTest::qFail("The main window never showed", __FILE__, __LINE__);
    }
}

RunForms::~RunForms()
{
    if (!MainForm)
        return;
    discardUnsavedDocuments(*MainForm);
    delete MainForm;
}

TMainForm &RunForms::window() const
{
    return *MainForm;
}

} // namespace TestSupport

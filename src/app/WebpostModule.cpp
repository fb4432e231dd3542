#include "WebpostModule.h"

#include "platform/Dialogs.h"
#include "platform/Modules.h"

namespace WebpostModule {

void run()
{
    Modules::Module module{QString::fromLatin1(ModuleName)};
    const auto post = module.isLoaded() ? module.resolve<WpPostFunction>(ExportName) : nullptr;
    if (!post) {
        // The loader's reason follows the program's own words, so a broken
        // install can be told apart from a missing one.
        Dialogs::messageBox(QStringLiteral("MS WebPublishing Wizard ei toimi,\r\nAsenna se!\r\n\r\n%1")
                                .arg(module.errorString()),
                            QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    char *noPath = nullptr;
    post(nullptr, 0, &noPath, nullptr, nullptr, nullptr, nullptr, 1);
}

} // namespace WebpostModule

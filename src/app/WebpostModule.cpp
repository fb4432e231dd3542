#include "WebpostModule.h"

#include "platform/Dialogs.h"
#include "platform/Modules.h"

#include <cstdio>

namespace WebpostModule {

void run()
{
    Modules::Module module{QString::fromLatin1(ModuleName)};
    const auto post = module.isLoaded() ? module.resolve<WpPostFunction>(ExportName) : nullptr;
    if (!post) {
        // The user gets the program's own words; whoever installs it, the
        // loader's reason, which tells a broken install from a missing one.
        std::fprintf(stderr, "Kelmiko: the publishing module did not load: %s\n", qPrintable(module.errorString()));
        Dialogs::messageBox(QStringLiteral("MS WebPublishing Wizard ei toimi,\r\nAsenna se!"), QStringLiteral("Virhe!"),
                            QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    char *noPath = nullptr;
    post(nullptr, 0, &noPath, nullptr, nullptr, nullptr, nullptr, 1);
}

} // namespace WebpostModule

/*
 * Turns an error number into a Finnish text by searching a small constant table, and falls back on
 * the C library's description for a number the table does not hold.
 */
#include "SystemError.h"

#include <cerrno>
#include <cstring>

namespace {

struct ErrorText
{
    int error;
    const char *text;
};

// UTF-8 texts; the first that matches wins.
constexpr ErrorText kErrorTexts[] = {
    {ENOSPC, "Levy on täynnä"},
    {EFBIG, "Tiedoston kokoraja ylittyi"},
    {EDQUOT, "Levytilan käyttäjäkohtainen kiintiö on täynnä"},
    {EACCES, "Ei käyttöoikeutta"},
    {EPERM, "Toiminto ei ole sallittu"},
    {EROFS, "Levy on vain luettavissa"},
    {ENOENT, "Tiedostoa tai kansiota ei ole"},
    {ENOTDIR, "Osa polusta ei ole kansio"},
    {EISDIR, "Nimi kuuluu kansiolle"},
    {EIO, "Levyn luku- tai kirjoitusvirhe"},
    {ENAMETOOLONG, "Nimi on liian pitkä"},
    {ELOOP, "Liian monta symbolista linkkiä peräkkäin"},
    {EMFILE, "Ohjelmalla on liian monta tiedostoa auki"},
    {ENFILE, "Järjestelmässä on liian monta tiedostoa auki"},
    {EBUSY, "Tiedosto tai laite on varattu"},
    {ETXTBSY, "Tiedosto on käytössä"},
    {ENOMEM, "Muisti ei riitä"},
    {EXDEV, "Tiedostoa ei voi siirtää toiselle levylle"},
    {ESTALE, "Verkkolevyn tiedosto on vanhentunut"},
    {ENXIO, "Laitetta ei ole"},
    {ENODEV, "Laitetta ei ole"},
};

} // namespace

QString systemErrorText(int error)
{
    for (const ErrorText &entry : kErrorTexts) {
        if (entry.error == error)
            return QString::fromUtf8(entry.text);
    }
    // The table is UTF-8, but strerror() answers in the locale's encoding, hence the other
    // conversion. The number is filled in first, so a percent sign in the description cannot be
    // taken for a marker.
    return QStringLiteral("Järjestelmän virhe %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
}

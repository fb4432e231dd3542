#pragma once

#include <QString>

// The reason a file operation failed, in Finnish, from the system's error
// number: "Levy on täynnä" for a full disk, "Tiedoston kokoraja ylittyi" for
// a file over the size limit, and so on. An error without a text of its own
// is named by the system's description and number, never left out.
QString systemErrorText(int error);

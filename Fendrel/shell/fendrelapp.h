#pragma once
#include <QString>

// Start-up of the editor program: single instance, identity values, splash, main frame.
int runFendrel(int argc, char **argv);

// Publishes the program's identity in the kit's settings store; false (error set) when the
// store could not be written.
[[nodiscard]] bool publishIdentity(QString *error = nullptr);

// Offers Fendrel for the types it opens (.qrc, .pro, .pri) and for no other; a failure is
// printed on standard error (a registration is no reason to stop the start).
void registerFendrelFileTypes();

#pragma once
// The versions of the library and of the database engine it is linked with,
// as they are at run time.

#include <string>

// TARVOLIB's own version ("1.0").
std::string Version_Tarvolib();

// SQLCipher's version as the engine gives it ("4.5.2 community"); empty when
// the engine cannot be asked.
std::string Version_SQLCipher();

// The SQLite version SQLCipher is built on ("3.40.1").
std::string Version_SQLite();

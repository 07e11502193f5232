// The core libraries' messages in the user's language, translated where the
// tool prints them. The core stays free of any catalogue: the editor and the
// tool each translate in their own domain, and the core only composes its
// English messages from fixed frames ("cannot read '%s': %s"). This file
// knows those frames and translates a message whose every part it knows;
// the parts it does not (a C library's reason, the JSON library's, a key
// path from the document) stay as they came, and a message of a frame it
// does not know comes out in English, as it is.
#pragma once

#include <string>

std::string TranslatedCoreMessage(const std::string& message);

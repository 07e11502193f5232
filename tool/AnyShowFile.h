// Commands that read a show take either of its file forms.
#pragma once

#include "Show.h"

#include <string>

// A show in its JSON form when the name ends in .json (any case of the
// extension the editor writes), a settings file otherwise. show should hold
// the New defaults; false with the reason in error.
bool LoadAnyShow(const std::string& path, Show& show, std::string& error);

// Commands that read a show take either of its file forms.
#pragma once

#include "Show.h"
#include "ShowLabels.h"

#include <string>

// A show in its JSON form when the name ends in .json (any case of the
// extension the editor writes), a settings file otherwise. show should hold
// the New defaults; false with the reason in error.
bool LoadAnyShow(const std::string& path, Show& show, std::string& error);

// The same, with the show's labels: those of the JSON form, or of the
// labels file beside a settings file when there is one. labels should be
// empty; a labels file that cannot be read fails the whole read.
bool LoadAnyShow(const std::string& path, Show& show, ShowLabels& labels, std::string& error);

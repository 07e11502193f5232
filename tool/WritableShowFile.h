// A show file that a command changes and writes back in the form it has:
// its JSON form or a settings file, decided the way the commands that read
// a show decide it (ShowFile.h). A file that does not exist yet is a new
// show of the form its name asks for.
#pragma once

#include "Show.h"

#include <string>

enum class ShowForm { Image, Json };

ShowForm FormOfShowFile(const std::string& path);

// Reads the show as the editor opens it (a cuelist a settings file keeps
// as its empty placeholder is empty), or leaves the New defaults in show
// when there is no such file. show should hold the New defaults. False with
// the reason in error.
bool ReadShowOrNew(const std::string& path, Show& show, std::string& error);

// Whether the form keeps the whole show: a settings file holds a limited
// number of steps, and of each cuelist only those up to its first free
// slot. False with the reason in error.
bool FormKeepsShow(ShowForm form, const Show& show, std::string& error);

// Replaces the file as a whole or not at all.
bool WriteShowInForm(const std::string& path, ShowForm form, const Show& show, std::string& error);

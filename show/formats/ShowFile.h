// A show file in either of its forms, the settings file's show image or the
// JSON document, told apart by what the file holds rather than by its name:
// every program that opens a show decides the form here, the one way.
#pragma once

#include "Show.h"
#include "ShowImage.h"
#include "ShowLabels.h"

#include <string>

enum class ShowFileForm { Image, Json, Neither };

// The form of a show file's bytes. A show image is exactly 65,536 bytes, or
// more when the byte where the image keeps its layout version holds a known
// one (a settings file with something after it). A JSON show is text opening
// with '{', and, where the bytes could also be an image, without the binary
// bytes every image holds. Anything else is Neither: a file is never taken
// for an image only because it is big enough.
ShowFileForm DecideShowFileForm(const std::string& bytes);

// The form of the show a file holds; Neither, with one line saying why in
// error, for a file that cannot be read or is neither form.
ShowFileForm ReadShowFileForm(const std::string& path, std::string& error);

// Reads the show a file holds in whichever form, as the editor opens it: a
// cuelist written empty, which the image keeps as one placeholder step, is
// empty again. show should hold the New defaults. False with one line saying
// why in error (the file cannot be read, is neither form, or its JSON is not
// a show); show is then unusable.
bool ReadShowFile(const std::string& path, Show& show, std::string& error);
// The same with the show's labels: those of a JSON show, or those of the
// labels file beside a settings file (LabelsSidecar.h) when there is one.
// labels should be empty. A labels file that is there but cannot be read
// fails the whole read, so that saving the show again cannot lose it.
bool ReadShowFile(const std::string& path, Show& show, ShowLabels& labels, std::string& error);
// Only the labels of a show file, read as the call above reads them.
bool ReadShowFileLabels(const std::string& path, ShowLabels& labels, std::string& error);

// The show image a file holds: a settings file's bytes as they are, or the
// image that building the file's JSON show gives (refused, like a build,
// when its steps go over the limit). False with one line saying why in
// error; image is then unusable.
bool ReadShowFileImage(const std::string& path, ShowImage& image, std::string& error);

/*
 * Carries steps and their notes across the system clipboard as one JSON text, offered in two
 * formats. Reading goes from clipboard to text to parsed JSON to steps, and the result tells how
 * far it got. The clipboard stays open only while data is handed over or fetched.
 */
#include "StepClipboard.h"

#include "ShowJson.h"

#include <string>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/translation.h>

const char* const kStepsClipboardFormat = "application/x-rv860ze-steps";

bool PutStepsOnClipboard(const std::vector<CueStep>& steps, const std::vector<std::string>& notes) {
    std::string text = StepsToJson(steps, notes).dump();
    wxClipboardLocker locker;
    if (!locker)
        return false;
    auto* custom = new wxCustomDataObject(wxDataFormat(kStepsClipboardFormat));
    custom->SetData(text.size(), text.data());
    auto* both = new wxDataObjectComposite;
    // true makes this the preferred format. The composite owns both objects and the clipboard
    // takes over the composite, so nothing is deleted here.
    both->Add(custom, true);
    both->Add(new wxTextDataObject(wxString::FromUTF8(text)));
    return wxTheClipboard->SetData(both);
}

namespace {
// Our own format first: it does not depend on how a text editor took it.
std::string ClipboardText() {
    wxDataFormat format(kStepsClipboardFormat);
    if (wxTheClipboard->IsSupported(format)) {
        wxCustomDataObject custom(format);
        // The size goes along because the bytes were stored without a terminating zero.
        if (wxTheClipboard->GetData(custom))
            return std::string(static_cast<const char*>(custom.GetData()), custom.GetSize());
    }
    wxTextDataObject text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text))
        return text.GetText().utf8_string();
    return {};
}
} // namespace

ClipboardRead TakeStepsFromClipboard() {
    ClipboardRead read;
    std::string text;
    {
        wxClipboardLocker locker;
        if (!locker)
            return read;
        text = ClipboardText();
    }
    // Blank text counts as none: the result stays NoText.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return read;
    read.result = ClipboardSteps::NotSteps;
    // false turns off exceptions, so bad JSON yields a discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        read.reason = _("the text is not JSON");
        return read;
    }
    std::string error;
    if (!StepsFromJson(document, read.steps, read.notes, error)) {
        read.reason = wxString::FromUTF8(error);
        read.steps.clear();
        read.notes.clear();
        return read;
    }
    read.result = ClipboardSteps::Taken;
    return read;
}

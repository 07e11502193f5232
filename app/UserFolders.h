// The folders where the editor keeps what it makes for the user, apart from
// its settings (which the toolkit's configuration keeps under
// $XDG_CONFIG_HOME).
#pragma once

#include <string>

// On a Linux desktop the XDG data folder: $XDG_DATA_HOME/rv860ze-editor, or
// ~/.local/share/rv860ze-editor without it. Elsewhere the toolkit's user
// data folder.
std::string EditorDataFolder();

// The controller backups: "backups" in EditorDataFolder(). Backups an
// earlier version kept in ~/.rv860ze-editor/backups move there the first
// time this is asked, under names of their own; any that cannot move stay.
std::string BackupFolder();

// The journals of the shows open in running editors, and those that editors
// which no longer run left behind: "recovery" in EditorDataFolder().
std::string RecoveryFolder();

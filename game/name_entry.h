// The keyboard editor of the profile-name dialog: letters, Backspace, Enter (or the dialog's
// OK button) and the commit of the name into the current profile.
#pragma once

// Which of g_nameKeyLatches guards which keys.
enum NameKeyLatch : int { kNameLatchLetters = 0, kNameLatchBackspace = 1, kNameLatchEnter = 2 };

constexpr int kNameMaxLetters = 10;

// Whether the frame goes on to its frame cap after the editor.
enum class NameEntryFrame { Continues, Ended };

// One pass while the dialog is open, on any screen; Continues when the dialog is closed.
// Every pass that commits, takes a Backspace press or scans the letters ends the frame.
NameEntryFrame gameNameEntry();

#pragma once
// The system clipboard as the widget model's Clipboard, for cut, copy and paste in the fields.
//
// The clipboard holds decoded text; bytes a field copies that are not UTF-8 would come back as U+FFFD. So the
// bytes last copied are kept beside the text put on the clipboard, and pasting that same text gives them back.

#include <pelmora/ui/widgets/clipboard.h>

namespace pelmora::qt {

// The one system clipboard of the application (QGuiApplication::clipboard()).
ui::Clipboard& SystemClipboard();

}  // namespace pelmora::qt

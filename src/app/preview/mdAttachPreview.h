#pragma once

namespace qv {

class frmMain;
class PreviewController;

/// Puts the preview into the main window: its grid into the preview pane,
/// the Preview menu's commands, the automatic refresh, Jump To and Search
/// Preview, the status text, the window's enabling and the footer text.
void AttachPreview(frmMain& window, PreviewController& preview);

/// Makes the main window's preview, owned by the window, and attaches it.
PreviewController& CreatePreview(frmMain& window);

}  // namespace qv

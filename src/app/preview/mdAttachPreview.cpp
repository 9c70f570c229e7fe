/*
 * Joins a preview controller and the main window in both directions: the window gets callbacks
 * that run, refresh and clear previews, and the controller gets hooks for the window's status
 * text, enabling and footer. Menu actions are then looked up by name, enabled and connected, and a
 * name the window does not know is skipped. CreatePreview does the whole job for a new controller,
 * which the window owns.
 */
#include "app/preview/mdAttachPreview.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "app/frmMain.h"
#include "app/preview/PreviewController.h"
#include "app/preview/frmPreviewSearch.h"
#include "app/ProgramBill.h"
#include "controls/oFooterBar.h"
#include "dialogs/frmExportToWord.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdProgramWordWriters.h"
#include "word/mdWordInstalled.h"

namespace qv {

void AttachPreview(frmMain& window, PreviewController& preview) {
  window.SetPreviewWidget(preview.View());
  preview.showStatus = [&window](const QString& text) { window.ShowPreviewStatus(text); };
  preview.hideStatus = [&window] { window.HidePreviewStatus(); };
  // No input reaches the window while a preview is made (the window holds
  // its timers back around every preview itself).
  preview.enableWindow = [&window](bool enabled) { window.setEnabled(enabled); };
  preview.setFooter = [&window](const QString& text) { window.Footer()->SetAdditionalInfo(text); };
  // These callbacks hold the controller by reference and, unlike the signal connections below, are
  // not dropped when it is destroyed; the window must not call them after that.
  window.SetPreviewCommand([&preview](PreviewKind kind) { preview.Run(kind); });
  window.SetRefreshPreview([&preview](PreviewKind onScreen) { preview.Commands().RefreshPreview(onScreen); });
  window.SetClearPreview([&preview] { preview.Clear(); });

  // A kind drawn by another part of the program (the Precedent H summary,
  // drawn by the budget) waits for its drawing to be plugged in.
  for (const PreviewKindRow& row : PreviewKinds())
    if (QAction* action = window.Action(QString::fromLatin1(row.menuName)))
      action->setEnabled(preview.Commands().CanDraw(row.kind));
  // These two belong to no single kind, so they are enabled without asking CanDraw.
  for (const char* name : {"mnuPreviewJumpTo", "mnuSearchPreview"})
    if (QAction* action = window.Action(QString::fromLatin1(name))) action->setEnabled(true);

  // The Word export writes from the documents the preview generates.
  if (QAction* exportToWord = window.Action(QStringLiteral("mnuExportToWord"))) {
    exportToWord->setEnabled(true);
    // The controller is the connection's context, so Qt ends the connection when the controller
    // goes. With no bill open, a click does nothing.
    QObject::connect(exportToWord, &QAction::triggered, &preview, [&preview, &window] {
      if (!CurrentBill()) return;
      // Checked at each export before the dialog opens, so an unusable template stops the export
      // with its name and reason before any choices are made.
      if (const auto unusable = FirstUnusableTemplate()) {
        ShowCustomMessage("Quorvel Pro could not use its Word template \"" + unusable->name + "\" in the folder " +
                              TemplatesFolder() + ":\r\n\r\n" + unusable->reason +
                              ".\r\n\r\nPlease reinstall Quorvel Pro and try again.",
                          "Word Error", MessageButtons::OK, MessageCategory::Error);
        return;
      }
      frmExportToWord dialog(preview.Engine(), ProgramWordWriters());
      ShowModal(dialog);
      // Runs once the modal dialog has ended, whichever way it was closed.
      window.Form_Activate();
    });
  }

  // The submenu is filled when its parent menu is about to show, so its links are those of the
  // preview on screen at that moment and are ready before the submenu opens.
  if (QMenu* jumpTo = window.PreviewMenu()->findChild<QMenu*>(QStringLiteral("mnuPreviewJumpTo")))
    QObject::connect(window.PreviewMenu(), &QMenu::aboutToShow, &preview,
                     [&preview, jumpTo] { preview.LoadJumpToMenu(jumpTo); });
  if (QAction* search = window.Action(QStringLiteral("mnuSearchPreview")))
    QObject::connect(search, &QAction::triggered, &preview, [&preview, &window] { preview.ShowSearch(&window); });
}

PreviewController& CreatePreview(frmMain& window) {
  auto* preview = new PreviewController(&window);
  // The parent gives the window ownership, so the reference returned stays good only as long as
  // the window lives.
  preview->setParent(&window);
  AttachPreview(window, *preview);
  return *preview;
}

}  // namespace qv

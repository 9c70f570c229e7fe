/*
 * Empties a menu and refills it from captions; the counter is raised before use, so real entries
 * start at 1 and 0 marks the placeholder.
 */
#include "controls/mdLoadMenuFromCollection.h"

#include <QAction>
#include <QMenu>

namespace qv {

void LoadMenuCaptions(QMenu* menu, const std::vector<std::string>& captions) {
  menu->clear();
  if (captions.empty()) {
    QAction* none = menu->addAction(QString::fromLatin1(kNoMenuItemsCaption));
    none->setEnabled(false);
    none->setData(0);
    return;
  }
  int position = 0;
  for (const auto& caption : captions) menu->addAction(QString::fromStdString(caption))->setData(++position);
}

}  // namespace qv

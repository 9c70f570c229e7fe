#include "controls/mdLoadMenuFromCollection.h"

#include <QAction>
#include <QMenu>

#include "model/StoredObject.h"
#include "services/mdFormatTextForMenu.h"

namespace qv {

void LoadMenuFromObjects(QMenu* menu, const std::vector<const StoredObject*>& objects,
                         const std::string& captionProperty) {
  menu->clear();
  if (objects.empty()) {
    QAction* none = menu->addAction(QStringLiteral("No items available"));
    none->setEnabled(false);
    none->setData(0);
    return;
  }
  int position = 0;
  for (const StoredObject* object : objects) {
    const auto value = object->ReadProperty(captionProperty);
    const std::string caption = FormatTextForMenu(value ? value->text : std::string());
    QAction* action = menu->addAction(QString::fromStdString(caption));
    action->setData(++position);
  }
}

}  // namespace qv

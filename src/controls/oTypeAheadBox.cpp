/*
 * Joins a line edit to a completer whose popup shows the suggestions held in an item model. Each
 * item carries the text in two forms: the display text for the popup, with the second line added
 * below, and the bare text under kTextRole, which is what the completer matches and puts in the
 * box. A pick is put together again from the roles of its row and sent out as SuggestionPicked.
 */
#include "controls/oTypeAheadBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "controls/mdControlLook.h"

namespace qv {

namespace {
// The roles of a suggestion: the text matched and put in the box, its
// second line and its tag (absent when it has none).
constexpr int kTextRole = Qt::UserRole + 1;
constexpr int kSecondLineRole = Qt::UserRole + 2;
constexpr int kTagRole = Qt::UserRole + 3;
}  // namespace

oTypeAheadBox::oTypeAheadBox(QWidget* parent)
    : QWidget(parent),
      txtText_(new QLineEdit(this)),
      model_(new QStandardItemModel(this)),
      completer_(new QCompleter(model_, this)) {
  setFont(WindowFont());
  txtText_->setFont(WindowFont());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(txtText_);
  // Focus given to the control lands in the line edit.
  setFocusProxy(txtText_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  completer_->setCompletionRole(kTextRole);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setFilterMode(Qt::MatchContains);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setMaxVisibleItems(10);
  txtText_->setCompleter(completer_);
  // The completer also signals the picked text alone; the form with the index is needed to reach
  // the second line and the tag.
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
    Suggestion picked;
    picked.text = index.data(kTextRole).toString();
    picked.secondLine = index.data(kSecondLineRole).toString();
    const QVariant tag = index.data(kTagRole);
    // A suggestion without a tag keeps an empty optional, so a tag of 0 stays distinct from none.
    if (tag.isValid()) picked.tag = static_cast<long>(tag.toLongLong());
    emit SuggestionPicked(picked);
  });
}

QString oTypeAheadBox::Text() const { return txtText_->text(); }
void oTypeAheadBox::Text(const QString& text) { txtText_->setText(text); }
void oTypeAheadBox::ClearSuggestions() { model_->clear(); }
int oTypeAheadBox::SuggestionCount() const { return model_->rowCount(); }
void oTypeAheadBox::SetFocus() { txtText_->setFocus(Qt::OtherFocusReason); }

void oTypeAheadBox::AddSuggestion(const QString& text, const QString& secondLine, std::optional<long> tag) {
  // The comparison uses the bare text and minds letter case: "Rent" and "rent" are both kept, but
  // a different second line or tag does not save a repeated text. In an empty model the start
  // index is invalid and nothing matches.
  if (removeDuplicates_ && !model_->match(model_->index(0, 0), kTextRole, text, 1, Qt::MatchExactly).isEmpty())
    return;
  auto* item = new QStandardItem(secondLine.isEmpty() ? text : text + QChar(u'\n') + secondLine);
  item->setData(text, kTextRole);
  item->setData(secondLine, kSecondLineRole);
  if (tag) item->setData(QVariant::fromValue<qlonglong>(*tag), kTagRole);
  item->setEditable(false);
  model_->appendRow(item);
}

}  // namespace qv

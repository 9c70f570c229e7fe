#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QMenu;

namespace qv {

class oCustomButton;
class oTimeBox;

/// A list of times with their total: a time box with a "+" button above
/// the list, "Delete All" and the total below. Enter in the time box adds
/// the time typed.
class oTimeMultiInput : public QWidget {
  Q_OBJECT
 public:
  explicit oTimeMultiInput(QWidget* parent = nullptr);

  /// The entries in list order joined by "," (empty for none). Setting
  /// splits at "," and adds every part unchanged.
  QString Times() const;
  void Times(const QString& times);

  oTimeBox* TimeBox() const { return txtTime_; }
  oCustomButton* AddButton() const { return cmdAdd_; }
  oCustomButton* DeleteAllButton() const { return cmdDeleteAll_; }
  QListWidget* List() const { return lstTimes_; }
  QLabel* TotalLabel() const { return lblTotal_; }
  QMenu* TimesMenu() const { return mnuTimes_; }

  /// Removes the list's current entry (the menu's "Delete").
  void DeleteCurrent();

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Add();
  void DeleteAll();
  void RefreshTotal();
  void Layout();

  oTimeBox* txtTime_;
  oCustomButton* cmdAdd_;
  QListWidget* lstTimes_;
  oCustomButton* cmdDeleteAll_;
  QLabel* lblTotal_;
  QMenu* mnuTimes_;
};

}  // namespace qv

#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QTimer;

namespace qv {

class oFrame;

/// An animated accordion: the host hands it widgets, each holding a group
/// of controls, with a caption for each; they show as a stack of captioned
/// panels of which one is open while the others shrink to their caption
/// bars. Opening a panel animates the heights 300 twips every 10 ms.
class oContentSwitcher : public QWidget {
  Q_OBJECT
  // Design settings, by their keys.
  Q_PROPERTY(bool IgnoreClicks READ IgnoreClicks WRITE IgnoreClicks)
  Q_PROPERTY(bool TakesFocusInstantly READ TakesFocusInstantly WRITE TakesFocusInstantly)
 public:
  /// Sizes in twips.
  static constexpr int kClosedHeight = 360;
  static constexpr int kTemplateHeight = 495;
  static constexpr int kStep = 300;
  static constexpr int kTickMs = 10;

  explicit oContentSwitcher(QWidget* parent = nullptr);

  /// When set, clicks on the panels change nothing; only SwitchTo opens.
  bool IgnoreClicks() const { return ignoreClicks_; }
  void IgnoreClicks(bool value) { ignoreClicks_ = value; }
  /// When cleared, the focus is not moved before the first animation ends.
  bool TakesFocusInstantly() const { return takesFocusInstantly_; }
  void TakesFocusInstantly(bool value) { takesFocusInstantly_ = value; }

  /// Opens panel index (from 1) with the animation; an index that is not a
  /// panel is ignored.
  void SwitchTo(int index);
  /// Opens the panel whose content holds the control (when it is not the
  /// open one) without moving the focus to the panel's own control: the
  /// caller is about to put it in that control.
  void Reveal(const QWidget* control);
  /// Adds a panel holding content, captioned, whose default-focus control
  /// is the host window's control of that object name (empty: none). The
  /// first panel then opens.
  void AddContent(QWidget* content, const QString& caption, const QString& defaultFocusControl = QString());

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  /// Panel index (from 1).
  oFrame* Panel(int index) const;
  /// A panel's height and top in twips.
  int PanelHeight(int index) const;
  int PanelTop(int index) const;
  /// The panel last asked to open (0 before any).
  int CurrentPanel() const { return current_; }
  /// The panel the running animation opens (0 when none runs).
  int Opening() const;
  QTimer* AnimationTimer() const { return tmrAnimate_; }
  /// One step of the animation, as the timer runs it.
  void Tick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct PanelState {
    oFrame* frame = nullptr;
    QWidget* content = nullptr;
    QString caption;
    QString focusControl;
    int height = kTemplateHeight;
    int top = 0;
  };

  void Open(int index);
  void LayOut();
  void PlaceContent(const PanelState& panel) const;
  int InnerHeight() const;
  int OpenHeight() const;
  void FocusCurrentPanel();

  std::vector<PanelState> panels_;
  QTimer* tmrAnimate_;
  QString timerTag_;
  int current_ = 0;
  bool noAnimationFinished_ = true;
  bool ignoreClicks_ = false;
  bool takesFocusInstantly_ = true;
  bool revealing_ = false;
};

}  // namespace qv

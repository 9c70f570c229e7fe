#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTimer;

namespace qv {

class oFrame;
class oTextInputBox;

/// An animated accordion: the host hands it widgets, each holding a group
/// of controls, with a caption for each; they show as a stack of captioned
/// panels of which one is open while the others shrink to their caption
/// bars. Opening a panel animates the heights 300 twips every 10 ms.
///
/// What a closed panel holds is out of sight, and so out of reach of the
/// keys: Tab passes it by, and the focus leaves a panel as it closes, for
/// the panel that opens. A panel holding a box whose text is refused does
/// not close: the box stays in sight, pink, with the focus, and a message
/// says what it takes.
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
  /// A host whose panels follow its own controls (a tick, a list) opens
  /// them itself: where the switcher must open a panel of its own accord
  /// (to bring a box into sight, or to keep one open that holds a refused
  /// box) it asks the host, which then calls SwitchTo.
  void OpensWith(std::function<void(int index)> open) { hostOpens_ = std::move(open); }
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
  /// The panel (from 1) whose content holds the widget; 0 for none.
  int PanelHolding(const QWidget* widget) const;
  /// A box of the open panel whose text is refused: the one with the focus,
  /// else one just left with it; null when none is.
  oTextInputBox* RefusedBoxOfOpenPanel() const;
  /// Gives the focus to the control of the panel where typing goes on: its
  /// default-focus control, else its first control that takes the focus;
  /// with none, the focus is cleared.
  void FocusInto(int index);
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
  std::function<void(int)> hostOpens_;
};

}  // namespace qv

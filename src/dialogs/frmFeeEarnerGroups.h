#pragma once

#include <memory>
#include <string>

#include "dialogs/frmCaseWorkForm.h"

class QMenu;

namespace qv {

class clsPROFeeEarnerGroup;
class clsPRORateSet;
class oFrame;
class oSGrid;

/// The fee earners and rates of the open bill: its fee-earner groups, its
/// fee earners and, for the group selected, the group's rate set for each
/// part. Every change goes into the bill at once; Close only closes. The
/// main window shows the one instance modally, loaded afresh each time.
class frmFeeEarnerGroups : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmFeeEarnerGroups(QWidget* parent = nullptr);

  // The commands of the dialog, as its buttons, keys and menus run them.
  void AddFeeEarnerGroup();
  void EditFeeEarnerGroup(long itemData);
  void DeleteFeeEarnerGroup();
  void CreateFeeEarnersForEmptyGroups();
  void AddFeeEarner();
  void EditFeeEarner(long itemData);
  void DeleteFeeEarner();
  void EditRateSet(long itemData);
  /// Copies a set's seven rates into the selected rate set.
  void CopyRatesIntoSelected(const clsPRORateSet& source);

  oSGrid* GroupsGrid() const { return sgFeeEarnerGroups_; }
  oSGrid* FeeEarnersGrid() const { return sgFeeEarners_; }
  oSGrid* RatesGrid() const { return sgRateSets_; }
  oFrame* RatesFrame() const { return bxRates_; }
  oCustomButton* AddFeeEarnerButton() const { return cmdAddFeeEarner_; }
  oCustomButton* CreateForEmptyGroupsButton() const { return cmdCreateForEmptyGroups_; }
  QMenu* GroupsMenu() const { return mnuFeeEarnerGroups_; }
  QMenu* LoadRateSetMenu() const { return mnuLoadRateSet_; }
  QMenu* UseRatesFromPartMenu() const { return mnuUseRatesFromPart_; }

 protected:
  void Form_Load() override;

 private:
  void BuildMenus();
  void FillRateMenus();
  void ShowSelectedGroupsRates();
  /// Shows the rates of the group at a position of the bill's list.
  void ShowGroupsRates(long position);
  void ClearRates();
  void EnableAddFeeEarner();
  std::shared_ptr<clsPRORateSet> SelectedRateSet() const;

  oSGrid* sgFeeEarnerGroups_;
  oSGrid* sgFeeEarners_;
  oSGrid* sgRateSets_;
  oFrame* bxRates_;
  oCustomButton* cmdAddFeeEarner_;
  oCustomButton* cmdCreateForEmptyGroups_;
  QMenu* mnuFeeEarnerGroups_ = nullptr;
  QMenu* mnuFeeEarners_ = nullptr;
  QMenu* mnuRateSets_ = nullptr;
  QMenu* mnuLoadRateSet_ = nullptr;
  QMenu* mnuUseRatesFromPart_ = nullptr;
  /// The group whose rates the rates grid shows; none while it is empty.
  std::shared_ptr<clsPROFeeEarnerGroup> shownGroup_;
};

}  // namespace qv

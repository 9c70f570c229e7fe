#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "generate/ExportText.h"
#include "model/document/ModelLink.h"
#include "model/values/Money.h"

namespace qv {

class clsPROAttendance;
class clsPRODisbursement;
class clsPROSuccessFee;
class clsPROFeeEarnerGroup;
class clsPROFeeEarner;
class clsPROParty;
class clsPROCounsel;
class clsPROEnhancement;
class clsPRODocumentsItem;
class clsPROSplitParty;
class clsPROPart;

/// One row of a generated document: its kind, the bill-model objects it
/// stands for, its flags, texts and amounts. A plain object; the factories
/// make rows, the passes fill and move them, the drawers and writers read
/// them. A row refers to the model objects and never copies them; its links
/// keep them alive (ModelLink), as rows may outlive an edit that drops an
/// object from its collection.
class clsPROExportItem {
 public:
  /// The names of the members a clone copies: all but Hide and Ignore.
  static constexpr std::string_view kCloneProperties =
      "ItemType,SummaryItemType,Attendance,Disbursement,SuccessFee,FeeEarnerGroup,FeeEarner,Party,"
      "Counsel,Enhancement,DocumentsItem,SplitParty,Part,CommsType,Bold,Underline,CLS,"
      "TravelAndWaiting,AdditionalLiability,SixColumnSpecific,RowBefore,Text,TTime,DDate,ItemNumber,"
      "ScheduleName,ScheduleID,CLSScheduleText,AdditionalText,VAT,Dibs,ProfitCosts,GeneralValue,"
      "OriginalFigure,BillFeeSolicitorsSuccessFee,BillFeeSolicitorsSuccessFeeVAT,AllowCombination,"
      "PartyAttendanceType,ScheduleNumber,ContainsNotes,Estimated,PartClaimed,"
      "ForceStandardAttendanceFormat,NoteNumber,NoteText";
  std::string_view CloneProperties() const { return kCloneProperties; }

  /// The kind of row (ItemType); set by the factory, never changed.
  std::int32_t ItemType = 0;
  /// The line of a part or bill summary a summary row is.
  std::int32_t SummaryItemType = 0;
  /// The party attendance block the row belongs to (PartyAttendanceType).
  std::int32_t PartyAttendanceType = 0;
  /// The kind of routine communications the row stands for (CommsType).
  std::int32_t CommsType = 0;
  std::int32_t ScheduleNumber = 0;

  // The flags, one bit each.
  bool Bold : 1 = false;
  bool Underline : 1 = false;
  bool CLS : 1 = false;
  bool TravelAndWaiting : 1 = false;
  bool AdditionalLiability : 1 = false;
  /// Counted by the money passes, but neither drawn nor numbered.
  bool Hide : 1 = false;
  /// Absent for every later pass that tests it.
  bool Ignore : 1 = false;
  bool SixColumnSpecific : 1 = false;
  bool RowBefore : 1 = true;
  bool ContainsNotes : 1 = false;
  bool Estimated : 1 = false;
  bool PartClaimed : 1 = false;
  bool ForceStandardAttendanceFormat : 1 = false;
  bool AllowCombination : 1 = false;

  ModelLink<clsPROAttendance> Attendance;
  ModelLink<clsPRODisbursement> Disbursement;
  ModelLink<clsPROSuccessFee> SuccessFee;
  ModelLink<clsPROFeeEarnerGroup> FeeEarnerGroup;
  ModelLink<clsPROFeeEarner> FeeEarner;
  ModelLink<clsPROParty> Party;
  ModelLink<clsPROCounsel> Counsel;
  ModelLink<clsPROEnhancement> Enhancement;
  ModelLink<clsPRODocumentsItem> DocumentsItem;
  ModelLink<clsPROSplitParty> SplitParty;
  ModelLink<clsPROPart> Part;

  Money VAT;
  Money Dibs;
  Money ProfitCosts;
  Money GeneralValue;
  Money OriginalFigure;
  Money BillFeeSolicitorsSuccessFee;
  Money BillFeeSolicitorsSuccessFeeVAT;

  std::string Text;
  // The texts most rows leave at their default, one pointer each then.
  ExportTime TTime;
  ExportText dDate;
  ExportText ItemNumber;
  ExportText ScheduleName;
  ExportText ScheduleID;
  ExportText CLSScheduleText;
  ExportText AdditionalText;
  ExportText NoteNumber;
  ExportText NoteText;

  /// Neither hidden nor ignored.
  bool Visible() const { return !Hide && !Ignore; }
  /// At least one of VAT, Dibs, ProfitCosts and GeneralValue is not 0.
  bool HasMoney() const {
    return !VAT.IsZero() || !Dibs.IsZero() || !ProfitCosts.IsZero() || !GeneralValue.IsZero();
  }
};

using ExportItemPtr = std::shared_ptr<clsPROExportItem>;

}  // namespace qv

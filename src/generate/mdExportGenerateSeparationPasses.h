#pragma once

#include "generate/GenerationEngine.h"
#include "generate/RowRun.h"

namespace qv {

// The passes that bring a laid-out list into the layout the bill's settings
// ask for. Each walks the list once; those that reorder build a new list of
// the same rows and put it in the caller's place. The money passes that sum
// by position run after them.

/// Regroups every run from a group section start to a group section end by
/// fee earner group (groups in the user's order, then the rows without a
/// group), when the bill is organised by group.
void SeparateFeeEarnerGroups(GenerationEngine& g, clsPROExportItemHolder& list);
/// Appends one run's rows group by group, then the rest, in run order.
void AppendItemsByFeeEarnerGroup(GenerationEngine& g, RowRun run, clsPROExportItemHolder& result);

/// In a 6 Column bill, puts the inter partes rows of each run ending with a
/// six-column book end before its CLS rows.
void SeparateInterPartesAndCLSItems(GenerationEngine& g, clsPROExportItemHolder& list);
void AppendInterPartesThenCLSItems(RowRun run, clsPROExportItemHolder& result);

/// Gives every party attendance header its text.
void CompletePartyAttendanceHeaders(GenerationEngine& g, clsPROExportItemHolder& list);

/// Regroups every party attendance block by attendance type (5, 2, 4, 3,
/// 6) and drops the blocks' book ends.
void SeparatePartyAttendanceTypes(GenerationEngine& g, clsPROExportItemHolder& list);
void AppendItemsByPartyAttendanceType(RowRun run, clsPROExportItemHolder& result);

/// When the bill is organised by communication type, moves every
/// communications row up to just before the nearest attendance type header
/// of its kind.
void CompleteOrganiseByCommsType(GenerationEngine& g, clsPROExportItemHolder& list);

/// The same rows in reverse order.
void ReverseExportItemHolder(clsPROExportItemHolder& list);

/// Outside 6 Column bills, takes every six-column row out of the list.
void Remove6ColumnSpecific(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv

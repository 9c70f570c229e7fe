#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"

namespace qv {

/// One procedure of a pipeline step, by name. It works on rows (a pass over
/// a list, told which document the list is where its work differs between
/// documents) or on a document as a whole.
class GenerationProcedure {
 public:
  using OnRows = void (*)(GenerationEngine&, clsPROExportItemHolder&);
  using OnDocumentRows = void (*)(GenerationEngine&, clsPROExportItemHolder&, ExportDocument);
  using OnDocument = void (*)(GenerationEngine&, GeneratedDocument&);

  GenerationProcedure(const char* name, OnRows run) : name(name), onRows_(run) {}
  GenerationProcedure(const char* name, OnDocumentRows run) : name(name), onDocumentRows_(run) {}
  GenerationProcedure(const char* name, OnDocument run) : name(name), onDocument_(run) {}

  /// Runs on a document, a pass over a list on the rows given (the
  /// document's own, or its schedules).
  void Run(GenerationEngine& g, GeneratedDocument& document, clsPROExportItemHolder& rows) const;
  void Run(GenerationEngine& g, GeneratedDocument& document) const { Run(g, document, document.Items); }

  const char* name;

 private:
  OnRows onRows_ = nullptr;
  OnDocumentRows onDocumentRows_ = nullptr;
  OnDocument onDocument_ = nullptr;
};

/// One step of a pipeline: the progress text it shows and its procedures in
/// order (a step without procedures only moves the progress on).
struct PipelineStep {
  const char* text;
  std::vector<GenerationProcedure> procedures;
};

/// Resets the progress, then shows each step as one more of maxProgress and
/// runs its procedures on the document.
void RunPipelineSteps(GenerationEngine& g, GeneratedDocument& document, const std::vector<PipelineStep>& steps,
                      long maxProgress);

/// Runs a document's generation. A run that cannot complete (an amount too
/// large for the money type) forgets the document, resets the progress,
/// calls `abandoned`, shows a message and answers false; any other failure
/// forgets the document, resets the progress, calls `abandoned` and passes
/// on.
bool GenerateOrForget(GeneratedDocument& document, const std::function<void()>& generate,
                      const std::function<void()>& abandoned);

/// Copies the bill's rows into a document made from them.
void DuplicateBillExportItems(GenerationEngine& g, GeneratedDocument& document);

/// Copies the bill summary's running sums of profit costs, disbursements,
/// counsel's fees and the total into the document's totals.
void UpdateTotalHolders(GenerationEngine& g, GeneratedDocument& document);

/// Brings a document made from the bill's rows up to date: generates the
/// bill first (forgetting the document when that fails), does nothing when
/// the document was made from this very bill run, and otherwise runs the
/// pipeline between its "Begin …"/"End … Generation" log lines.
bool GenerateFromBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill, const std::string& name,
                      const std::vector<PipelineStep>& steps, GeneratedDocument& document);

}  // namespace qv

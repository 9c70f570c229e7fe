// A bill from elsewhere, made by changing the values of a valid bill rather
// than its bytes: each input is a bill, and each mutation changes one to a
// few of its stored values by what the value is (a count below nothing, a
// huge amount, a time or a date that does not exist, a text too long, ...).
// The bill is opened, its bill, schedules, CLS schedule and estimate are
// generated, its CL1 claim form made, and one of them is written to Word. A
// file from elsewhere must never crash the program, nor reach a document or
// the claim form as a count below nothing.
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Export.h"
#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdExportWordBill.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordSchedules.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// ------------------------------------------------------------------ mutating

enum class ValueKind { Whole, Amount, Time, Date, Bool, Text };

// A stored value's text with its %XX codes read, as far as telling its kind
// needs.
std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

ValueKind KindOf(std::string_view stored) {
  const std::string text = Decoded(stored);
  if (text == "True" || text == "False") return ValueKind::Bool;
  std::string_view unsigned_ = text;
  if (!unsigned_.empty() && unsigned_[0] == '-') unsigned_.remove_prefix(1);
  if (AllDigits(unsigned_)) return ValueKind::Whole;
  if (const auto dot = unsigned_.find('.'); dot != std::string_view::npos && AllDigits(unsigned_.substr(dot + 1)) &&
                                            (dot == 0 || AllDigits(unsigned_.substr(0, dot))))
    return ValueKind::Amount;
  if (const auto colon = unsigned_.find(':');
      colon != std::string_view::npos && AllDigits(unsigned_.substr(0, colon)) && AllDigits(unsigned_.substr(colon + 1)))
    return ValueKind::Time;
  if (text.size() == 10 && text[2] == '/' && text[5] == '/') return ValueKind::Date;
  return ValueKind::Text;
}

// What a value of each kind is changed to, in groups of one sort of change
// each (below nothing, nothing, beyond the range, empty, not a number, too
// long, ...); "~" stands for the value as it was, so that "-~" makes it
// negative. A group is picked first, the first of a kind (below nothing, a
// date that does not exist, the other truth value, nothing) as often as all
// the others together, then one of its changes.
using ChangeGroups = std::vector<std::vector<std::string>>;

const ChangeGroups& Changes(ValueKind kind) {
  const std::string zeros(400, '0');
  static const std::array<ChangeGroups, 6> changes{{
      // a whole number
      {{"-1", "-~", "-2147483648"},
       {"0", "-0"},
       {"2147483647", "2147483648", "-2147483649", "99999999999999999999"},
       {""},
       {"x", "NaN", "- 1", "1e9", "2.5", "-0.5"},
       {zeros + "1", "~" + std::string(400, ' ')}},
      // an amount, a rate or a percentage
      {{"-0.01", "-~", "-1", "-100"},
       {"0", "0.00"},
       {"922337203685477.5807", "-922337203685477.5808", "99999999999999", "1e400", "100.01"},
       {""},
       {"abc", "NaN", ".", "-", "1,5", "~~"},
       {zeros + "1.5", "1." + zeros + "1"}},
      // a time
      {{"-01%3A30", "-00%3A01", "-~"},
       {"00%3A00", "0"},
       {"99999%3A59", "2147483647%3A00", "35791394%3A08", "00%3A99999999999"},
       {""},
       {"x%3Ay", "1%3A3o", "%3A", "00%3A-5", "-"},
       {zeros + "1%3A00", "01%3A" + zeros + "5"}},
      // a date
      {{"31%2F02%2F2023", "29%2F02%2F2023", "00%2F00%2F0000", "32%2F13%2F9999", "31%2F04%2F2011"},
       {"01%2F01%2F0001", "01%2F01%2F1700", "31%2F12%2F9999", "-1%2F-1%2F-1"},
       {""},
       {"x", "1%2F1%2F1", "~~"},
       {"31%2F12%2F99999", "01%2F01%2F" + zeros + "2011"}},
      // "True" or "False"
      {{"True", "False"}, {""}, {"TRUE", "1", "x"}},
      // a text
      {{""}, {std::string(5000, 'W'), "~~~~~~~~"}, {"-1", "0", "%", "%ZZ", std::string(300, '-')}},
  }};
  return changes[static_cast<std::size_t>(kind)];
}

// The elements that hold a value (those without elements inside them), by
// the kind of their value and then by their name, so that a name stored
// once weighs as much as one stored in every entry.
using ValuesByName = std::map<std::string, std::vector<pugi::xml_node>>;
using Values = std::array<ValuesByName, 6>;

void CollectValues(pugi::xml_node node, Values& out) {
  bool leaf = true;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    leaf = false;
    CollectValues(child, out);
  }
  if (leaf && node.type() == pugi::node_element && node.parent().type() == pugi::node_element)
    out[static_cast<std::size_t>(KindOf(node.child_value()))][node.name()].push_back(node);
}

void SetValue(pugi::xml_node element, const std::string& text) {
  while (pugi::xml_node child = element.first_child()) element.remove_child(child);
  if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

std::string Changed(const std::string& change, const std::string& was) {
  std::string out;
  for (char c : change) {
    if (c == '~')
      out += was;
    else
      out += c;
  }
  return out;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// ------------------------------------------------------------------ running

struct Setting {
  qv::testing::FakeContext fake;
  qv::testing::TempFolder program{qv::testing::TempFolder::MemoryBacked()};
  qv::testing::TempFolder exports{qv::testing::TempFolder::MemoryBacked()};
  std::string billPath = exports / "fuzz.re1";

  Setting() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = program.Path();
    std::filesystem::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
  }
};

// A count below nothing in a communications row: "-1 Telephone Calls", or
// "Routine Telephone Calls - -1".
void CheckCounts(const qv::GeneratedDocument& document) {
  for (const auto& row : document.Items) {
    if (row->ItemType != qv::itCommsReadout && row->ItemType != qv::itCombinedCommsReadout) continue;
    const std::string& text = row->Text;
    if ((!text.empty() && text[0] == '-') || text.find(" - -") != std::string::npos) {
      std::fprintf(stderr, "a communications row reads a count below nothing: %s\n", text.c_str());
      std::abort();
    }
  }
}

// A claim form's count below nothing, where the bill counts none.
void CheckCounts(const qv::clsCL1Form& form) {
  for (const auto& feeEarner : form.FeeEarnersCollection()) {
    if (feeEarner->Calls() < 0 || feeEarner->LettersIn() < 0 || feeEarner->LettersOut() < 0) {
      std::fprintf(stderr, "the claim form counts below nothing for fee earner %s\n", feeEarner->Reference().c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  pugi::xml_document doc;
  Values values;
  if (doc.load_buffer(data, size)) CollectValues(doc.document_element(), values);
  std::vector<std::size_t> kinds;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (!values[k].empty()) kinds.push_back(k);
  // What is not a bill with values is changed byte by byte.
  if (kinds.empty()) return LLVMFuzzerMutate(data, size, maxSize);

  std::minstd_rand random(seed);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  // The kinds the generation works out sums from weigh most.
  constexpr std::array<std::size_t, 6> kWeights{4, 3, 2, 2, 2, 1};
  std::size_t total = 0;
  for (std::size_t k : kinds) total += kWeights[k];
  const std::size_t changes = 1 + pick(3);
  for (std::size_t i = 0; i < changes; ++i) {
    // A kind of value, a name stored with that kind, and one of its
    // elements or, as often, every one of them alike.
    std::size_t at = pick(total), kind = kinds.front();
    for (std::size_t k : kinds) {
      if (at < kWeights[k]) {
        kind = k;
        break;
      }
      at -= kWeights[k];
    }
    auto named = values[kind].begin();
    std::advance(named, static_cast<std::ptrdiff_t>(pick(values[kind].size())));
    std::vector<pugi::xml_node> elements = named->second;
    if (pick(2) == 0) elements = {elements[pick(elements.size())]};
    // Mostly by the value's kind; now and then as if it were of another.
    const ChangeGroups& groups =
        Changes(pick(8) == 0 ? static_cast<ValueKind>(pick(6)) : static_cast<ValueKind>(kind));
    const std::vector<std::string>& group = groups[pick(2) == 0 ? 0 : 1 + pick(groups.size() - 1)];
    const std::string& change = group[pick(group.size())];
    for (const pugi::xml_node& element : elements) SetValue(element, Changed(change, element.child_value()));
  }
  StringWriter out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  if (out.text.size() > maxSize) return size;
  std::memcpy(data, out.text.data(), out.text.size());
  return out.text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setting setting;
  setting.fake.messages.shown.clear();
  {
    std::ofstream out(setting.billPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto bill = std::make_shared<qv::clsPROBill>();
  if (!bill->LoadXML(setting.billPath)) return 0;
  bill->ExportPath(setting.exports.Path());

  qv::GenerationEngine engine;
  if (qv::GenerateBill(engine, bill)) CheckCounts(engine.BillDocument);
  if (qv::GenerateCLSSchedule(engine, bill)) CheckCounts(engine.CLSScheduleDocument);
  if (qv::GenerateEstimate(engine, bill)) CheckCounts(engine.EstimateDocument);
  try {
    qv::clsCL1Form form;
    qv::CL1ExportIdMap map;
    qv::ExportCL1(*bill, form, map);
    CheckCounts(form);
  } catch (const std::overflow_error&) {
    // A count beyond any count: the export says so and writes nothing.
  }

  // Writing a document takes several times as long as generating all
  // three, so each input writes one of the four, chosen by its length.
  switch (size % 4) {
    case 0: (void)qv::ExportWordBill(engine, bill); break;
    case 1: (void)qv::ExportWordSchedules(engine, bill); break;
    case 2: (void)qv::ExportWordCLSSchedule(engine, bill); break;
    default: (void)qv::ExportWordEstimate(engine, bill); break;
  }
  return 0;
}

#include "model/document/StoredObject.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "model/values/AmountOutOfRange.h"
#include "model/values/ValueOutOfRange.h"
#include "model/document/mdGetResourceData.h"
#include "model/values/mdTimeFormatting.h"
#include "model/document/mdXMLControl.h"
#include "model/document/mdXMLGenerateNodes.h"
#include "services/mdTextCase.h"

namespace qv {
namespace {

/// A boolean stored as a number: 0 is False, any other number True. Nothing
/// when the text is not wholly a number (blanks around it allowed).
std::optional<bool> NumberAsBool(std::string_view t) {
  std::size_t i = 0, end = t.size();
  while (i < end && (t[i] == ' ' || t[i] == '\t')) ++i;
  while (end > i && (t[end - 1] == ' ' || t[end - 1] == '\t')) --end;
  if (i < end && (t[i] == '-' || t[i] == '+')) ++i;
  bool digit = false, nonZero = false, point = false;
  for (; i < end; ++i) {
    if (t[i] == '.' && !point) {
      point = true;
    } else if (t[i] >= '0' && t[i] <= '9') {
      digit = true;
      nonZero |= t[i] != '0';
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return nonZero;
}

/// A stored boolean's text read: as the program writes them first; then as
/// a hand-edited file may have them; a hand-edited value that is neither
/// reads as the template's default.
bool ReadsAsTrue(const char* t, pugi::xml_node templateRoot, const char* element) {
  if (t[0] == 'T' && t[1] == 'r' && t[2] == 'u' && t[3] == 'e' && t[4] == '\0') return true;
  if (t[0] == 'F' && t[1] == 'a' && t[2] == 'l' && t[3] == 's' && t[4] == 'e' && t[5] == '\0') return false;
  if (EqualsIgnoringCase(t, "True")) return true;
  if (EqualsIgnoringCase(t, "False")) return false;
  if (const auto number = NumberAsBool(t)) return *number;
  return EqualsIgnoringCase(ElementText(FirstChildElement(templateRoot, element)), "True");
}

/// The value of a text property without the copy that decoding makes: a
/// text the program wrote ("1234.50", "01:30") holds no coded character and
/// is read where it stands.
template <class Read>
auto ReadDecoded(const char* raw, Read read) {
  if (std::strpbrk(raw, "%+") == nullptr) return read(std::string_view(raw));
  return read(std::string_view(XMLDecodeValue(raw)));
}

/// True when a stored text decodes to the value.
bool ReadsAs(const char* raw, std::string_view value) {
  if (std::strpbrk(raw, "%+") == nullptr) return value == raw;
  return XMLDecodeValue(raw) == value;
}

}  // namespace

StoredClassInfo::StoredClassInfo(const char* templateName, const char* templateType,
                                 const char* elementName, std::vector<PropertyInfo> stored,
                                 std::vector<PropertyInfo> derived)
    : templateName_(templateName), templateType_(templateType), elementName_(elementName),
      properties_(std::move(stored)) {
  properties_.insert(properties_.end(), derived.begin(), derived.end());
  for (std::size_t i = 0; i < properties_.size(); ++i)
    byLowerName_.emplace(LowerCaseText(properties_[i].name), i);
}

pugi::xml_node StoredClassInfo::TemplateRoot() const {
  if (!templateRoot_) templateRoot_ = GetTemplateRoot(templateName_, templateType_);
  return templateRoot_;
}

const std::string& StoredClassInfo::TemplateText() const {
  return GetResourceData(templateName_, templateType_);
}

const PropertyInfo* StoredClassInfo::Find(std::string_view name) const {
  auto it = byLowerName_.find(LowerCaseText(name));
  return it == byLowerName_.end() ? nullptr : &properties_[it->second];
}

bool StoredClassInfo::HasElement(std::string_view element) const {
  for (const PropertyInfo& p : properties_)
    if (p.element && element == p.element) return true;
  return static_cast<bool>(FirstChildElement(TemplateRoot(), element));
}

StoredObject::StoredObject(const StoredClassInfo& info, XmlDocumentPtr doc) {
  if (!doc) doc = XmlDocument::Create();
  NoteXmlWrite();
  pugi::xml_node made = doc->Detached().append_copy(info.TemplateRoot());
  node_ = XmlNode(std::move(doc), made);
}

StoredObject::StoredObject(const StoredClassInfo& info, AdoptTag, const XmlNode& node)
    : node_(node) {
  GenerateMissingNodes(node_.Raw(), info.TemplateRoot());
}

void StoredObject::XMLNode(const XmlNode& node) {
  node_ = node;
  slots_.clear();
  slotsOf_ = nullptr;
  values_.clear();
  texts_.clear();
  GenerateMissingNodes(node_.Raw(), Info().TemplateRoot());
  LoadElements();
}

namespace {

// Remembered in a slot for a property whose element the object lacks (a
// file from elsewhere, a property its template has no element for): found
// missing once, it is not looked for again until the next write.
// Only its address counts: it is never followed.
char missingMark;

pugi::xml_node MissingMark() {
  return std::bit_cast<pugi::xml_node>(reinterpret_cast<pugi::xml_node_struct*>(&missingMark));
}

bool IsMissingMark(pugi::xml_node node) {
  return NodeAddress(node) == reinterpret_cast<pugi::xml_node_struct*>(&missingMark);
}

}  // namespace

pugi::xml_node StoredObject::SlotChild(int slot, const char* element) const {
  // The common case: nothing was written since the remembered elements were
  // last found or checked, so the one asked for is still this element's child
  // of that name (or still missing).
  if (slotsCheckedAt_ == XmlWriteCount() && slotsOf_ == NodeAddress(node_.Raw()) &&
      static_cast<std::size_t>(slot) < slots_.size()) {
    const pugi::xml_node remembered = slots_[static_cast<std::size_t>(slot)];
    if (IsMissingMark(remembered)) return pugi::xml_node();
    if (NodeAddress(remembered)) return remembered;
  }
  return FindSlotChild(slot, element);
}

pugi::xml_node StoredObject::FindSlotChild(int slot, const char* element) const {
  const pugi::xml_node self = node_.Raw();
  if (slot < 0) return FirstChildElement(self, element);
  const auto& properties = Info().Properties();
  if (static_cast<std::size_t>(slot) >= properties.size()) return FirstChildElement(self, element);
  if (slotsOf_ != NodeAddress(self) || slots_.size() != properties.size()) {
    // Another element is wrapped now (or none, after the slots were
    // cleared): nothing remembered of the last holds.
    slots_.assign(properties.size(), pugi::xml_node());
    slotsOf_ = NodeAddress(self);
    slotsCheckedAt_ = XmlWriteCount();
    values_.clear();
    texts_.clear();
  }
  const std::uint64_t writes = XmlWriteCount();
  if (slotsCheckedAt_ != writes) {
    values_.clear();
    texts_.clear();
    // Something was written since: every remembered element is checked once
    // and forgotten when it has moved.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const pugi::xml_node cached = slots_[i];
      if (IsMissingMark(cached) ||
          (cached && (cached.parent() != self || !properties[i].element || !NodeNameIs(cached, properties[i].element))))
        slots_[i] = pugi::xml_node();
    }
    slotsCheckedAt_ = writes;
  }
  // Read only through the slot of the property the element belongs to, so
  // that what is remembered there always bears the property's name.
  const std::size_t at = static_cast<std::size_t>(slot);
  const bool own = properties[at].element == element ||
                   (properties[at].element && std::strcmp(properties[at].element, element) == 0);
  // An element that still held when checked above is the one found.
  if (own && NodeAddress(slots_[at]) && !IsMissingMark(slots_[at])) return slots_[at];
  const pugi::xml_node found = FirstChildElement(self, element);
  if (own) slots_[at] = found ? found : MissingMark();
  return found;
}

bool StoredObject::IsSlotOf(int slot, const char* element) const {
  const auto& properties = Info().Properties();
  if (slot < 0 || static_cast<std::size_t>(slot) >= properties.size()) return false;
  const char* own = properties[static_cast<std::size_t>(slot)].element;
  return own == element || (own && std::strcmp(own, element) == 0);
}

bool StoredObject::SlotsHold() const {
  return slotsCheckedAt_ == XmlWriteCount() && slotsOf_ == NodeAddress(node_.Raw());
}

const std::int64_t* StoredObject::RememberedValue(int slot, const char* element) const {
  if (!SlotsHold() || !IsSlotOf(slot, element)) return nullptr;
  for (const auto& [at, value] : values_)
    if (at == slot) return &value;
  return nullptr;
}

void StoredObject::RememberValue(int slot, const char* element, std::int64_t value) const {
  // Remembered only for a slot read through its property (so that it
  // belongs to the element found there) while the slots hold.
  if (!SlotsHold() || !IsSlotOf(slot, element)) return;
  values_.emplace_back(slot, value);
}

const std::string* StoredObject::RememberedText(int slot, const char* element) const {
  if (!SlotsHold() || !IsSlotOf(slot, element)) return nullptr;
  for (const auto& [at, text] : texts_)
    if (at == slot) return &text;
  return nullptr;
}

void StoredObject::RememberText(int slot, const char* element, std::string text) const {
  if (!SlotsHold() || !IsSlotOf(slot, element)) return;
  texts_.emplace_back(slot, std::move(text));
}

std::string StoredObject::GetRaw(const char* element) const {
  return ElementText(Child(element));
}

std::string StoredObject::GetText(const char* element) const { return GetTextAt(kNoSlot, element); }
void StoredObject::LetText(const char* element, std::string_view value) { LetTextAt(kNoSlot, element, value); }
bool StoredObject::GetBool(const char* element) const { return GetBoolAt(kNoSlot, element); }
void StoredObject::LetBool(const char* element, bool value) { LetBoolAt(kNoSlot, element, value); }
long StoredObject::GetWhole(const char* element) const { return GetWholeAt(kNoSlot, element); }
void StoredObject::LetWhole(const char* element, long value) { LetWholeAt(kNoSlot, element, value); }

std::string StoredObject::GetTextAt(int slot, const char* element) const {
  // Most texts hold no coded character: they are copied once, as they stand.
  const char* raw = ElementText(SlotChild(slot, element));
  const char* end = raw;
  while (*end && *end != '%' && *end != '+') ++end;
  if (*end == '\0') return std::string(raw, static_cast<std::size_t>(end - raw));
  // A coded one is decoded once while nothing is written.
  if (const std::string* decoded = RememberedText(slot, element)) return *decoded;
  std::string decoded = XMLDecodeValue(raw);
  RememberText(slot, element, decoded);
  return decoded;
}

void StoredObject::LetTextAt(int slot, const char* element, std::string_view value) {
  pugi::xml_node c = SlotChild(slot, element);
  if (!c) {
    NoteXmlWrite();
    c = node_.Raw().append_child(element);
  } else if (ReadsAs(ElementText(c), value)) {
    // The text already reads as the value: it stays as written. A template
    // or a file may hold it uncoded ("0.00", "IN THE"), and writing it anew
    // in coded form would change the bill's text, and so mark the bill as
    // modified, with no value changed.
    return;
  }
  SetElementText(c, XMLEncodeValue(value));
}

bool StoredObject::GetBoolAt(int slot, const char* element) const {
  if (const std::int64_t* value = RememberedValue(slot, element)) return *value != 0;
  const bool value = ReadsAsTrue(ElementText(SlotChild(slot, element)), Info().TemplateRoot(), element);
  RememberValue(slot, element, value ? 1 : 0);
  return value;
}

void StoredObject::LetBoolAt(int slot, const char* element, bool value) {
  pugi::xml_node c = SlotChild(slot, element);
  if (!c) {
    NoteXmlWrite();
    c = node_.Raw().append_child(element);
  }
  SetElementText(c, value ? "True" : "False");
}

long StoredObject::GetWholeAt(int slot, const char* element) const {
  // Only a number within the range is remembered: both reads give it alike.
  if (const std::int64_t* value = RememberedValue(slot, element)) return static_cast<long>(*value);
  const DecimalNumber number = DecimalNumber::ParseLeading(ElementText(SlotChild(slot, element)));
  if (const auto value = number.RoundToInt32InRange()) {
    RememberValue(slot, element, *value);
    return *value;
  }
  return number.RoundToInt32();
}

std::int32_t StoredObject::GetWholeValueAt(int slot, const char* element) const {
  if (const std::int64_t* value = RememberedValue(slot, element)) return static_cast<std::int32_t>(*value);
  const char* raw = ElementText(SlotChild(slot, element));
  if (const auto value = DecimalNumber::ParseLeading(raw).RoundToInt32InRange()) {
    RememberValue(slot, element, *value);
    return *value;
  }
  ThrowOutOfRange(element, raw);
}

std::string StoredObject::PropertyNameOf(const char* element) const {
  for (const PropertyInfo& p : Info().Properties())
    if (p.element && std::strcmp(p.element, element) == 0) return p.name;
  return element;
}

void StoredObject::ThrowOutOfRange(const char* element, const char* raw) const {
  throw ValueOutOfRange(node_.Raw(), PropertyNameOf(element), XMLDecodeValue(raw));
}

void StoredObject::ThrowAmountOutOfRange(const char* element, const char* raw) const {
  throw AmountOutOfRange(node_.Raw(), PropertyNameOf(element), XMLDecodeValue(raw));
}

void StoredObject::LetWholeAt(int slot, const char* element, long value) {
  pugi::xml_node c = SlotChild(slot, element);
  if (!c) {
    NoteXmlWrite();
    c = node_.Raw().append_child(element);
  }
  SetElementText(c, std::to_string(value));
}

Money StoredObject::GetMoneyAt(int slot, const char* element) const {
  if (const std::int64_t* units = RememberedValue(slot, element)) return Money::FromRaw(*units);
  const char* raw = ElementText(SlotChild(slot, element));
  Money value;
  try {
    value = ReadDecoded(raw, [](std::string_view t) { return Money::FromLeadingNumber(t); });
  } catch (const MoneyOverflow&) {
    ThrowAmountOutOfRange(element, raw);
  }
  RememberValue(slot, element, value.Raw());
  return value;
}

void StoredObject::LetMoneyAt(int slot, const char* element, Money value) {
  LetTextAt(slot, element, value.ToText(2));
}

DecimalNumber StoredObject::GetPercentAt(int slot, const char* element) const {
  const DecimalNumber d = ReadDecoded(ElementText(SlotChild(slot, element)),
                                      [](std::string_view t) { return DecimalNumber::ParseLeading(t); });
  if (d.overflow) ThrowAmountOutOfRange(element, ElementText(SlotChild(slot, element)));
  return d;
}

void StoredObject::LetPercentAt(int slot, const char* element, const DecimalNumber& value) {
  LetTextAt(slot, element, value.ToTwoDecimals());
}

std::int32_t StoredObject::GetTimeAt(int slot, const char* element) const {
  if (const std::int64_t* minutes = RememberedValue(slot, element)) return static_cast<std::int32_t>(*minutes);
  const char* raw = ElementText(SlotChild(slot, element));
  const std::optional<std::int32_t> minutes =
      ReadDecoded(raw, [](std::string_view t) { return TimeToMinutesInRange(t); });
  if (!minutes) ThrowOutOfRange(element, raw);
  RememberValue(slot, element, *minutes);
  return *minutes;
}

void StoredObject::LetTimeAt(int slot, const char* element, std::int32_t minutes) {
  LetTextAt(slot, element, MinutesToTime(minutes));
}

std::optional<PropertyValue> StoredObject::ReadProperty(std::string_view name) const {
  if (EqualsIgnoringCase(name, "Index")) return PropertyValue{PropertyKind::Whole, std::to_string(index_)};
  const PropertyInfo* p = Info().Find(name);
  if (!p) return std::nullopt;
  if (p->derived) return PropertyValue{p->kind, p->derived(*this)};
  const int slot = static_cast<int>(p - Info().Properties().data());
  switch (p->kind) {
    case PropertyKind::Text:
    case PropertyKind::Money:
    case PropertyKind::Percent:
    case PropertyKind::Time:
      return PropertyValue{p->kind, GetTextAt(slot, p->element)};
    case PropertyKind::Bool:
      return PropertyValue{p->kind, GetBoolAt(slot, p->element) ? "True" : "False"};
    case PropertyKind::Whole:
      return PropertyValue{p->kind, std::to_string(GetWholeAt(slot, p->element))};
  }
  return std::nullopt;
}

std::optional<std::string> StoredObject::ValueAsRead(std::string_view name) const {
  const PropertyInfo* p = Info().Find(name);
  if (!p || !p->element) return std::nullopt;
  const int slot = static_cast<int>(p - Info().Properties().data());
  switch (p->kind) {
    case PropertyKind::Text:
      return GetTextAt(slot, p->element);
    case PropertyKind::Money:
      return GetMoneyAt(slot, p->element).ToText(2);
    case PropertyKind::Percent:
      return GetPercentAt(slot, p->element).ToTwoDecimals();
    case PropertyKind::Time:
      return MinutesToTime(GetTimeAt(slot, p->element));
    case PropertyKind::Bool:
      return GetBoolAt(slot, p->element) ? "True" : "False";
    case PropertyKind::Whole:
      return std::to_string(GetWholeValueAt(slot, p->element));
  }
  return std::nullopt;
}

bool StoredObject::WriteProperty(std::string_view name, std::string_view text) {
  if (EqualsIgnoringCase(name, "Index")) {
    index_ = DecimalNumber::ParseLeading(text).RoundToInt32();
    return true;
  }
  const PropertyInfo* p = Info().Find(name);
  if (!p || !p->element) return false;
  const int slot = static_cast<int>(p - Info().Properties().data());
  switch (p->kind) {
    case PropertyKind::Text:
    case PropertyKind::Money:
    case PropertyKind::Percent:
    case PropertyKind::Time:
      LetTextAt(slot, p->element, text);
      break;
    case PropertyKind::Bool:
      LetBoolAt(slot, p->element, EqualsIgnoringCase(text, "True"));
      break;
    case PropertyKind::Whole:
      LetWholeAt(slot, p->element, DecimalNumber::ParseLeading(text).RoundToInt32());
      break;
  }
  return true;
}

}  // namespace qv

#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/values/DecimalNumber.h"
#include "model/values/Money.h"
#include "model/document/XmlDocument.h"

namespace qv {

class StoredObject;
class LinkAnchor;

/// How a property is kept: a coded text, "True"/"False", decimal digits, or
/// worked out from other values (read only). An amount, a percentage and a
/// time are coded texts too, kept exactly as written, with a value read from
/// them: the number the text begins with (a text that begins with none is
/// 0); for a time, hours and minutes either side of a colon. A value beyond
/// what its type holds throws an overflow_error naming the entry
/// (AmountOutOfRange, a MoneyOverflow, for an amount or a percentage;
/// ValueOutOfRange for a time or a whole number read for working with),
/// which the generation and the previews report.
enum class PropertyKind { Text, Bool, Whole, Money, Percent, Time };

/// One property of a stored class, reachable by its name.
struct PropertyInfo {
  const char* name;     ///< the property's name, as callers use it ("dDate")
  const char* element;  ///< its element ("ddate"); null for a derived value
  PropertyKind kind;
  /// For a derived value: reads it as text ("True"/"False" for booleans).
  std::string (*derived)(const StoredObject&) = nullptr;
};

/// A property read by name: its kind and its value as text.
struct PropertyValue {
  PropertyKind kind;
  std::string text;
};

/// What every object of one stored class shares: its template and its
/// properties.
class StoredClassInfo {
 public:
  StoredClassInfo(const char* templateName, const char* templateType, const char* elementName,
                  std::vector<PropertyInfo> stored, std::vector<PropertyInfo> derived);

  const char* TemplateName() const { return templateName_; }
  const char* TemplateType() const { return templateType_; }
  const char* ElementName() const { return elementName_; }
  /// The template's top element, parsed once per run.
  pugi::xml_node TemplateRoot() const;
  /// The template's text (from the resource cache).
  const std::string& TemplateText() const;

  const std::vector<PropertyInfo>& Properties() const { return properties_; }
  /// The property of that name, ignoring letter case; null when none.
  const PropertyInfo* Find(std::string_view name) const;
  bool HasElement(std::string_view element) const;

 private:
  const char* templateName_;
  const char* templateType_;
  const char* elementName_;
  std::vector<PropertyInfo> properties_;
  std::unordered_map<std::string, std::size_t> byLowerName_;
  mutable pugi::xml_node templateRoot_;
};

/// Tag for making a wrapper over an element that already exists.
struct AdoptTag {};
inline constexpr AdoptTag kAdopt{};

/// The base of every stored class: a thin wrapper over one element. No value
/// is held outside the document; every get reads the element and every let
/// writes it at once.
class StoredObject {
 public:
  virtual ~StoredObject() = default;
  StoredObject(const StoredObject&) = delete;
  StoredObject& operator=(const StoredObject&) = delete;

  virtual const StoredClassInfo& Info() const = 0;
  /// Derived values readable by name; a class with some hides this.
  static std::vector<PropertyInfo> DerivedProperties() { return {}; }

  /// The element this object wraps.
  const XmlNode& XMLNode() const { return node_; }
  /// Adopts an element: brings it up to the template (its missing children
  /// appended with their defaults) and renders the object's own lists.
  void XMLNode(const XmlNode& node);
  /// The element serialised.
  std::string XMLOutput() const { return node_.Xml(); }
  /// Rebuilds the object's lists from its element.
  virtual void LoadElements() {}
  /// The bill this object belongs to: the owner of its document; null for an
  /// object made outside any bill.
  clsPROBill* OwnerBill() const {
    const XmlDocumentPtr& doc = node_.Document();
    return doc ? doc->OwnerBill() : nullptr;
  }

  /// Position in the collection that holds the object (1-based; 0 when none).
  long Index() const { return index_; }
  void Index(long value) { index_ = value; }

  /// Reads any property by name, ignoring letter case ("DDate" finds dDate).
  std::optional<PropertyValue> ReadProperty(std::string_view name) const;
  /// Writes a stored property by name from its text form; false when the
  /// object has no such stored property.
  bool WriteProperty(std::string_view name, std::string_view text);
  /// A stored property by name as the program reads it to work with,
  /// written as its box writes such a value: an amount or a rate with two
  /// decimals ("12x" is "12.00"), a percentage the same way, a time as hours
  /// and minutes ("1:3o" is "01:03"), a whole number as its digits, a text
  /// as it stands. Nothing when the object has no such stored property. A
  /// value beyond what the program works with throws, as its reader does
  /// (AmountOutOfRange, ValueOutOfRange).
  std::optional<std::string> ValueAsRead(std::string_view name) const;

  // Generic access to stored values by element name.
  std::string GetText(const char* element) const;
  void LetText(const char* element, std::string_view value);
  bool GetBool(const char* element) const;
  void LetBool(const char* element, bool value);
  long GetWhole(const char* element) const;
  void LetWhole(const char* element, long value);
  /// The raw text of an element (not decoded).
  std::string GetRaw(const char* element) const;

 protected:
  /// A new object: its element is a copy of the template, made detached in
  /// doc (a private document of its own when doc is null).
  StoredObject(const StoredClassInfo& info, XmlDocumentPtr doc);
  /// A wrapper over an existing element, brought up to the template.
  StoredObject(const StoredClassInfo& info, AdoptTag, const XmlNode& node);

  /// A child element looked up by name alone.
  pugi::xml_node Child(const char* element) const { return SlotChild(kNoSlot, element); }
  /// A child element of a stored property: `slot` is the property's place in
  /// the class's list, where the element found last time is remembered.
  pugi::xml_node SlotChild(int slot, const char* element) const;

  static constexpr int kNoSlot = -1;
  std::string GetTextAt(int slot, const char* element) const;
  void LetTextAt(int slot, const char* element, std::string_view value);
  bool GetBoolAt(int slot, const char* element) const;
  void LetBoolAt(int slot, const char* element, bool value);
  long GetWholeAt(int slot, const char* element) const;
  /// A whole number for working with: beyond the 32-bit range it throws
  /// ValueOutOfRange naming the entry, where GetWholeAt gives the nearer end.
  std::int32_t GetWholeValueAt(int slot, const char* element) const;
  void LetWholeAt(int slot, const char* element, long value);
  /// An amount stored as text: its leading number, to four places; beyond
  /// the range of money it throws AmountOutOfRange naming the entry.
  Money GetMoneyAt(int slot, const char* element) const;
  /// Written with two decimals ("0.00", "1234.50").
  void LetMoneyAt(int slot, const char* element, Money value);
  /// A percentage stored as text: its leading number, exact; beyond what
  /// the program holds it throws AmountOutOfRange naming the entry.
  DecimalNumber GetPercentAt(int slot, const char* element) const;
  /// Written with two decimals, halves away from zero ("17.50").
  void LetPercentAt(int slot, const char* element, const DecimalNumber& value);
  /// A time stored as text ("01:30") in whole minutes; beyond the 32-bit
  /// range it throws ValueOutOfRange naming the entry.
  std::int32_t GetTimeAt(int slot, const char* element) const;
  /// Written as hours and minutes ("01:30").
  void LetTimeAt(int slot, const char* element, std::int32_t minutes);
  /// Throws ValueOutOfRange for the property stored in element.
  [[noreturn]] void ThrowOutOfRange(const char* element, const char* raw) const;
  /// Throws AmountOutOfRange for the property stored in element.
  [[noreturn]] void ThrowAmountOutOfRange(const char* element, const char* raw) const;
  /// The name of the property stored in element (the element's own name
  /// when no property has it).
  std::string PropertyNameOf(const char* element) const;

  XmlNode node_;
  long index_ = 0;

 private:
  friend class LinkAnchor;

  /// Finds the child when nothing remembered can be trusted as it stands.
  pugi::xml_node FindSlotChild(int slot, const char* element) const;
  /// Whether what is remembered of the slots holds as it stands (nothing
  /// written since it was last found or checked).
  bool SlotsHold() const;
  /// Whether element is the element of the property in slot.
  bool IsSlotOf(int slot, const char* element) const;
  /// A value worked out from a property's text at an earlier read, while
  /// the slots hold; null when none is remembered.
  const std::int64_t* RememberedValue(int slot, const char* element) const;
  void RememberValue(int slot, const char* element, std::int64_t value) const;
  const std::string* RememberedText(int slot, const char* element) const;
  void RememberText(int slot, const char* element, std::string text) const;

  /// The element each stored property was last found at, for the element in
  /// slotsOf_. Until the next write to any document an entry is trusted as it
  /// stands; after one, every entry is checked once (still a child of this
  /// element with the property's name) and forgotten otherwise. Reading a
  /// property would otherwise walk the element's children, which for the bill
  /// is a hundred and more at every read.
  mutable std::vector<pugi::xml_node> slots_;
  /// The element the slots were filled for (an object may be pointed at
  /// another element).
  mutable pugi::xml_node_struct* slotsOf_ = nullptr;
  /// The count of document writes when every remembered element was last
  /// known to be in place.
  mutable std::uint64_t slotsCheckedAt_ = 0;
  /// What reads worked out from the properties' texts, by slot: the value of
  /// an amount (in its units) or a time (in minutes), and the decoded text
  /// of a coded one. Decoding and reading a number cost many times the
  /// finding of the element, and the generation reads most of them several
  /// times. Trusted while the slots hold, forgotten with them: every write
  /// to any document forgets them.
  mutable std::vector<std::pair<int, std::int64_t>> values_;
  mutable std::vector<std::pair<int, std::string>> texts_;
  /// The owner held for the links of generated rows while any is left, and
  /// the count of those links (ModelLink, LinkAnchor); null and 0 when none
  /// links the object.
  mutable std::shared_ptr<StoredObject> linkOwner_;
  mutable std::size_t links_ = 0;
};

/// Text of a derived value for reading by name.
inline std::string ToPropertyText(const std::string& v) { return v; }
inline std::string ToPropertyText(bool v) { return v ? "True" : "False"; }
inline std::string ToPropertyText(long v) { return std::to_string(v); }
inline std::string ToPropertyText(int v) { return std::to_string(v); }

}  // namespace qv

// ----------------------------------------------------------------------------
// Declaring a stored class.
//
// A class lists its stored properties once, as (kind, Name, "element"):
//
//   #define QV_FIELDS(P) P(Whole, OrderID, "orderid") P(Text, Description, "description")
//   QV_STORED_CLASS(clsPROThing, "xmlPROThing", "thing", QV_FIELDS)
//   #undef QV_FIELDS
//
// and gets, for each, a get `Name()` and a let `Name(value)`, plus reading
// and writing by name. A Money, Percent or Time property also gets
// `NameValue()` and a let from the value (Money, DecimalNumber, minutes).
// Derived values readable by name are listed by a static
// DerivedProperties() of the class (QV_DERIVED entries).

#define QV_ACCESSOR_Text(name, elem)                                    \
  std::string name() const { return GetTextAt(kSlot_##name, elem); }   \
  void name(std::string_view value) { LetTextAt(kSlot_##name, elem, value); }
#define QV_ACCESSOR_Bool(name, elem)                                    \
  bool name() const { return GetBoolAt(kSlot_##name, elem); }          \
  template <std::same_as<bool> B>                                      \
  void name(B value) { LetBoolAt(kSlot_##name, elem, value); }
// A whole number: `Name()` reads its leading digits, the ends of the 32-bit
// range for a number beyond it; `NameValue()`, for working with, throws
// ValueOutOfRange there instead.
#define QV_ACCESSOR_Whole(name, elem)                                          \
  long name() const { return GetWholeAt(kSlot_##name, elem); }                \
  std::int32_t name##Value() const { return GetWholeValueAt(kSlot_##name, elem); } \
  void name(long value) { LetWholeAt(kSlot_##name, elem, value); }
// An amount, a percentage or a time: `Name()` is the text as written and
// `NameValue()` the value read from it; a let takes either.
#define QV_ACCESSOR_Money(name, elem)                                                  \
  QV_ACCESSOR_Text(name, elem)                                                         \
  ::qv::Money name##Value() const { return GetMoneyAt(kSlot_##name, elem); }          \
  void name(::qv::Money value) { LetMoneyAt(kSlot_##name, elem, value); }
#define QV_ACCESSOR_Percent(name, elem)                                                \
  QV_ACCESSOR_Text(name, elem)                                                         \
  ::qv::DecimalNumber name##Value() const { return GetPercentAt(kSlot_##name, elem); } \
  void name(const ::qv::DecimalNumber& value) { LetPercentAt(kSlot_##name, elem, value); }
#define QV_ACCESSOR_Time(name, elem)                                                   \
  QV_ACCESSOR_Text(name, elem)                                                         \
  std::int32_t name##Value() const { return GetTimeAt(kSlot_##name, elem); }          \
  template <std::same_as<std::int32_t> M>                                              \
  void name(M minutes) { LetTimeAt(kSlot_##name, elem, minutes); }
#define QV_SLOT_ENUMERATOR(kind, name, elem) kSlot_##name,

#define QV_DECLARE_ACCESSOR(kind, name, elem) QV_ACCESSOR_##kind(name, elem)
#define QV_PROPERTY_ENTRY(kind, name, elem) ::qv::PropertyInfo{#name, elem, ::qv::PropertyKind::kind, nullptr},

/// A derived value of Class readable by name; kind is Text, Bool or Whole.
#define QV_DERIVED(Class, kind, name)                                                  \
  ::qv::PropertyInfo {                                                                 \
    #name, nullptr, ::qv::PropertyKind::kind, [](const ::qv::StoredObject& o) {        \
      return ::qv::ToPropertyText(static_cast<const Class&>(o).name());                \
    }                                                                                  \
  }

#define QV_STORED_CLASS_TYPED(Class, templateName, templateType, elementName, FIELDS)   \
 public:                                                                              \
  /* each stored property's place in the class's list of properties */              \
  enum : int { FIELDS(QV_SLOT_ENUMERATOR) };                               \
  FIELDS(QV_DECLARE_ACCESSOR)                                                         \
  static const ::qv::StoredClassInfo& ClassInfo() {                                   \
    static const ::qv::StoredClassInfo info(templateName, templateType, elementName,  \
                                            {FIELDS(QV_PROPERTY_ENTRY)},              \
                                            Class::DerivedProperties());              \
    return info;                                                                      \
  }                                                                                   \
  const ::qv::StoredClassInfo& Info() const override { return ClassInfo(); }         \
  explicit Class(::qv::XmlDocumentPtr doc = nullptr)                                  \
      : ::qv::StoredObject(ClassInfo(), std::move(doc)) {                             \
    Class::LoadElements();                                                            \
  }                                                                                   \
  Class(::qv::AdoptTag, const ::qv::XmlNode& node)                                    \
      : ::qv::StoredObject(ClassInfo(), ::qv::kAdopt, node) {                         \
    Class::LoadElements();                                                            \
  }

#define QV_STORED_CLASS(Class, templateName, elementName, FIELDS) \
  QV_STORED_CLASS_TYPED(Class, templateName, "QUORVELIXXML", elementName, FIELDS)


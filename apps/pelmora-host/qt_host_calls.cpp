/*
 * Carries out one host call on a PelmoraWidget through Qt's meta-object system. Invoke looks the
 * member up in the dispatch table by name and kind and checks the argument count. It then calls a
 * yes-or-no method with no arguments, calls any other method with up to three QString arguments,
 * or reads or writes a Qt property. After each call the widget's lastError supplies the status.
 * Values cross with the dispatch interface's coercions, and exceptions turn into a failed status.
 */
#include "qt_host_calls.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QVariant>
#include <array>
#include <string>

#include <pelmora/qt/pelmora_widget.h>
#include <pelmora/table/control_error.h>

namespace pelmora::host {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// Linear search of the dispatch table; the first member matching both name and kind wins, and none
// gives nullptr.
const DispatchMember* MemberNamed(std::string_view name, MemberKind kind) {
    for (const DispatchMember& member : PelmoraDispatch::Members())
        if (member.name == name && member.kind == kind) return &member;
    return nullptr;
}

// The value as the property's Qt type, after the coercion to the member's type; throws ControlError 6 or 13.
QVariant ToQVariant(ValueType type, const Variant& value) {
    switch (type) {
    case ValueType::kString: return ToQString(PelmoraDispatch::ToText(value));
    case ValueType::kInteger16: return int{PelmoraDispatch::ToInteger16(value)};
    case ValueType::kInteger32: return int{PelmoraDispatch::ToInteger32(value)};
    case ValueType::kBoolean: return PelmoraDispatch::ToBoolean(value);
    // An empty type yields an invalid QVariant.
    case ValueType::kEmpty: break;
    }
    return {};
}

// A Qt int is widened to a 64-bit integer; any type other than bool, int or QString reads back as
// empty.
Variant FromQVariant(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: return std::int64_t{value.toInt()};
    case QMetaType::QString: return value.toString().toStdString();
    default: return std::monostate{};
    }
}

}  // namespace

Result<Variant> QtHostCalls::Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments) {
    const DispatchMember* member = MemberNamed(name, kind);
    const QMetaObject& meta = *widget_.metaObject();
    const std::string member_name(name);
    // A lambda, so lastError is read after the Qt call has run, not when Invoke starts.
    const auto status = [this] { return Status{widget_.lastError(), widget_.lastErrorText().toStdString()}; };
    // A property get takes no arguments whatever the table records; an unknown member gets 0 here
    // but is refused just below anyway.
    const int argument_count = kind == MemberKind::kPropertyGet ? 0 : (member ? member->argument_count : 0);
    if (!member || static_cast<int>(arguments.size()) != argument_count)
        return {{}, {PelmoraDispatch::kWrongArguments, "not a call the control's Qt interface takes"}};
    try {
        if (kind == MemberKind::kMethod && member->type == ValueType::kBoolean) {
            // A method that answers yes or no takes no arguments.
            bool answer = false;
            if (!QMetaObject::invokeMethod(&widget_, member_name.c_str(), Qt::DirectConnection,
                                           Q_RETURN_ARG(bool, answer)))
                return {{}, {PelmoraDispatch::kMemberNotFound, "no invokable method " + member_name}};
            // The answer is kept only when the widget's status shows success, so a failing call
            // returns no value.
            Result<Variant> result{{}, status()};
            if (result.ok()) result.value = answer;
            return result;
        }
        if (kind == MemberKind::kMethod) {
            // The other methods take text arguments and return their status.
            std::array<QString, 3> texts;
            // Slots past the given arguments stay empty, and at most three arguments reach the
            // method.
            std::array<QGenericArgument, 3> qt_arguments;
            for (std::size_t i = 0; i < arguments.size() && i < texts.size(); ++i) {
                texts[i] = ToQString(PelmoraDispatch::ToText(arguments[i]));
                qt_arguments[i] = Q_ARG(QString, texts[i]);
            }
            int number = 0;
            if (!QMetaObject::invokeMethod(&widget_, member_name.c_str(), Qt::DirectConnection,
                                           Q_RETURN_ARG(int, number), qt_arguments[0], qt_arguments[1],
                                           qt_arguments[2]))
                return {{}, {PelmoraDispatch::kMemberNotFound, "no invokable method " + member_name}};
            return {{}, status()};
        }
        const int index = meta.indexOfProperty(member_name.c_str());
        if (index < 0) return {{}, {PelmoraDispatch::kMemberNotFound, "no property " + member_name}};
        const QMetaProperty property = meta.property(index);
        if (kind == MemberKind::kPropertyPut) {
            // The coercion may throw ControlError; the catch below turns it into the returned
            // status.
            property.write(&widget_, ToQVariant(member->type, arguments[0]));
            return {{}, status()};
        }
        const QVariant value = property.read(&widget_);
        Result<Variant> result{{}, status()};
        // A failed read leaves the value empty.
        if (result.ok()) result.value = FromQVariant(value);
        return result;
    } catch (...) {
        // Catches everything, so no exception leaves Invoke; it reaches the caller as a failed
        // status.
        return {{}, Status::Failed(ErrorOfCurrentException())};
    }
}

}  // namespace pelmora::host

#pragma once

#include "engine/scene/FieldTraits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One declared field: its name in prefab files and how to read, scan and copy it on an owner
// given as void* (the owner's exact type is known to whoever holds the list).
class FieldInfo {
public:
    FieldInfo(std::string name, bool required) : m_Name(std::move(name)), m_Required(required) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return m_Name; }
    // Set in every template of the owner's type: a template that leaves it missing or null
    // cannot be instantiated (see ObjectCloner::Copy).
    bool Required() const { return m_Required; }
    // Whether the owner's value is there: false only for a reference or asset that is null.
    virtual bool IsSet(const void* owner) const = 0;

    virtual void Read(const JsonValue& json, void* owner, ReadContext& context) const = 0;
    virtual void Collect(const JsonValue& json, DependencyList& deps) const = 0;
    // Copies the value from one owner to another, redirecting references into the copy.
    virtual void Copy(const void* from, void* to, const ObjectRemap& remap) const = 0;

private:
    std::string m_Name;
    bool m_Required;
};

// A field that can be empty: a Ref, an asset pointer. Only these can be required.
template <class M>
concept NullableField = !std::is_arithmetic_v<M> && requires(const M& value) {
    static_cast<bool>(value);
};

// The declared fields (and the methods a template may wire events to) of one type.
class FieldSet {
public:
    struct MethodInfo {
        std::string name;
        std::function<void(void*)> invoke;
    };

    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return m_Fields; }
    const FieldInfo* Find(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // Reads the members of a JSON object; a key that is no declared field (nor one of
    // `reserved`) is an error, so a misspelt field never goes unnoticed.
    void ReadObject(const JsonValue& json, void* owner, ReadContext& context,
                    std::span<const std::string_view> reserved = {}) const;
    void CollectObject(const JsonValue& json, DependencyList& deps) const;
    void CopyAll(const void* from, void* to, const ObjectRemap& remap) const;

protected:
    std::vector<std::unique_ptr<FieldInfo>> m_Fields;
    std::vector<MethodInfo> m_Methods;
};

template <class Owner, class M> class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M Owner::*member, bool required)
        : FieldInfo(std::move(name), required), m_Member(member) {}

    void Read(const JsonValue& json, void* owner, ReadContext& context) const override {
        FieldTraits<M>::Read(json, static_cast<Owner*>(owner)->*m_Member, context);
    }
    void Collect(const JsonValue& json, DependencyList& deps) const override {
        if constexpr (HasDependencies<M>)
            FieldTraits<M>::Collect(json, deps);
    }
    bool IsSet(const void* owner) const override {
        if constexpr (NullableField<M>)
            return static_cast<bool>(static_cast<const Owner*>(owner)->*m_Member);
        else
            return true;
    }
    void Copy(const void* from, void* to, const ObjectRemap& remap) const override {
        M& target = static_cast<Owner*>(to)->*m_Member;
        target = static_cast<const Owner*>(from)->*m_Member;
        if constexpr (Remappable<M>)
            FieldTraits<M>::Remap(target, remap);
    }

private:
    M Owner::*m_Member;
};

// The fields of Owner, declared once by Owner's own static function:
//   static void DeclareFields(FieldList<Image>& fields) {
//       Graphic::DeclareFields(fields);          // a base declares its part as a template
//       fields.Add("sprite", &Image::m_Sprite);
//       fields.Method("OnRestartClicked", &UIGamePage::OnRestartClicked);
//   }
// A reference that every template sets, and that the code then uses without a test:
//   fields.AddRequired("ConfirmBtn", &UIRemindPopup::ConfirmBtn);
// The list is type metadata: built on first use and never changed.
template <class Owner> class FieldList : public FieldSet {
public:
    template <class M, class Base>
    requires std::derived_from<Owner, Base> || std::same_as<Owner, Base>
    void Add(std::string name, M Base::*member) { Push(std::move(name), member, false); }

    // A reference every template of Owner sets, so that code may use it without a test:
    // instantiating a template that leaves it missing or null is a FieldError naming the
    // template and the field.
    template <NullableField M, class Base>
    requires std::derived_from<Owner, Base> || std::same_as<Owner, Base>
    void AddRequired(std::string name, M Base::*member) { Push(std::move(name), member, true); }

    template <class Base>
    requires std::derived_from<Owner, Base> || std::same_as<Owner, Base>
    void Method(std::string name, void (Base::*method)()) {
        m_Methods.push_back(
            {std::move(name), [method](void* owner) { (static_cast<Owner*>(owner)->*method)(); }});
    }

    static const FieldList& Of() requires requires(FieldList& list) { Owner::DeclareFields(list); }
    {
        static const FieldList list = [] {
            FieldList built;
            Owner::DeclareFields(built);
            return built;
        }();
        return list;
    }

private:
    template <class M, class Base> void Push(std::string name, M Base::*member, bool required) {
        m_Fields.push_back(std::make_unique<MemberField<Owner, M>>(
            std::move(name), static_cast<M Owner::*>(member), required));
    }
};

template <class T>
concept DeclaresFields = std::is_class_v<T> && requires(FieldList<T>& list) {
    T::DeclareFields(list);
};

// A plain struct inside a field (a keyframe, a padding): a JSON object of its declared fields.
template <class T>
requires(DeclaresFields<T> && !std::derived_from<T, EventBase>) struct FieldTraits<T> {
    static void Read(const JsonValue& json, T& value, ReadContext& context) {
        if (!json.is_object())
            context.Fail("expected an object");
        FieldList<T>::Of().ReadObject(json, &value, context);
    }
    static void Collect(const JsonValue& json, DependencyList& deps) {
        FieldList<T>::Of().CollectObject(json, deps);
    }
    static void Remap(T& value, const ObjectRemap& remap) {
        FieldList<T>::Of().CopyAll(&value, &value, remap);
    }
};

// An asset type (Sprite, AnimationClip, ...) opts in by specialising this to true; its fields
// then hold std::shared_ptr<const T>, written in a prefab as the asset's key. A type that
// declares its own fields may also be written out in place, as a JSON object.
template <class T> inline constexpr bool IsAssetType = false;

template <class T>
requires IsAssetType<T>
struct FieldTraits<std::shared_ptr<const T>> {
    static void Read(const JsonValue& json, std::shared_ptr<const T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
        } else if (json.is_string()) {
            value = context.Asset<T>(json.get<std::string>());
        } else if constexpr (DeclaresFields<T>) {
            if (!json.is_object())
                context.Fail("expected an asset key or an object");
            auto made = std::make_shared<T>();
            FieldList<T>::Of().ReadObject(json, made.get(), context);
            value = std::move(made);
        } else {
            context.Fail("expected an asset key");
        }
    }
    static void Collect(const JsonValue& json, DependencyList& deps) {
        if (json.is_string())
            deps.Add(typeid(T), json.get<std::string>());
        else if constexpr (DeclaresFields<T>)
            if (json.is_object())
                FieldList<T>::Of().CollectObject(json, deps);
    }
};

// An asset that its users change (an audio clip makes its sound data ready when played) is
// held without const; it is read the same way.
template <class T>
requires(IsAssetType<T> && !std::is_const_v<T>) struct FieldTraits<std::shared_ptr<T>> {
    static void Read(const JsonValue& json, std::shared_ptr<T>& value, ReadContext& context) {
        std::shared_ptr<const T> read;
        FieldTraits<std::shared_ptr<const T>>::Read(json, read, context);
        value = std::const_pointer_cast<T>(read);
    }
    static void Collect(const JsonValue& json, DependencyList& deps) {
        FieldTraits<std::shared_ptr<const T>>::Collect(json, deps);
    }
};

} // namespace Engine

#pragma once
// CObject, the root of the framework's objects, and the run-time class
// record through which the framework makes an object of a class it knows
// only by that record (a splitter makes a pane's view by class).
class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// What the framework knows of a creatable class: how to make a new object.
struct CRuntimeClass {
    CObject* (*m_pfnCreateObject)();

    // A new object of the class, owned by the caller.
    CObject* CreateObject() const { return m_pfnCreateObject(); }
};

// The record of T (default-constructible, derived from CObject).
template <class T>
const CRuntimeClass* RuntimeClassOf() {
    static const CRuntimeClass record = {[]() -> CObject* { return new T; }};
    return &record;
}

/*
 * Gives each class a static record that points to its base's record, and answers type questions by
 * walking those links and comparing addresses. A DECLARE macro goes inside the class and the
 * matching IMPLEMENT macro into one source file. GetRuntimeClass is virtual, so IsKindOf starts
 * from the object's real class even through a base pointer.
 */
#pragma once
// CObject and run-time class information, enough for document templates to create
// documents and views by class and for views to check their document's class.

#include "afxdefs.h"

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // Null for a class recorded without a factory, as IMPLEMENT_DYNAMIC does.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* pBase) const
    {
        // The walk starts at this record, so a class counts as derived from itself; a null pBase
        // matches nothing.
        for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
            if (p == pBase)
                return true;
        return false;
    }
};

class CDumpContext;

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

protected:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Diagnostics sink of Dump; nothing in the program writes to it.
class CDumpContext {};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access level public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name)                   \
public:                                               \
    static const CRuntimeClass class##class_name;     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                      \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema, \
                                                         pfnNew, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// Needs a constructor that takes no arguments; it may be protected, since CreateObject is a
// member.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
    CObject* class_name::CreateObject() { return new class_name; }     \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#pragma once
// CArray<TYPE, ARG_TYPE>: a growable array. With no growth step set it grows by an eighth of
// its size, at least 4 and at most 1024 elements at a time.

#include <algorithm>
#include <vector>

#include "afxdefs.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    // Growth step; 0 or less means the automatic step described above.
    void SetGrowBy(int nGrowBy) { m_nGrowBy = nGrowBy; }

    int Add(ARG_TYPE newElement)
    {
        if (m_data.size() == m_data.capacity()) {
            size_t grow = m_nGrowBy > 0 ? static_cast<size_t>(m_nGrowBy)
                                        : std::clamp<size_t>(m_data.size() / 8, 4, 1024);
            m_data.reserve(m_data.size() + grow);
        }
        m_data.push_back(newElement);
        return GetSize() - 1;
    }

    // Empties the array and releases its storage.
    void RemoveAll()
    {
        m_data.clear();
        m_data.shrink_to_fit();
    }

    // Empties the array but keeps its storage for the next fill.
    void RemoveAllKeepStorage() { m_data.clear(); }
    void Reserve(int n)
    {
        if (n > 0)
            m_data.reserve(static_cast<size_t>(n));
    }
    int GetCapacity() const { return static_cast<int>(m_data.capacity()); }

    TYPE& ElementAt(int i)
    {
        ASSERT(i >= 0 && i < GetSize());
        return m_data[static_cast<size_t>(i)];
    }
    const TYPE& ElementAt(int i) const
    {
        ASSERT(i >= 0 && i < GetSize());
        return m_data[static_cast<size_t>(i)];
    }
    TYPE GetAt(int i) const { return ElementAt(i); }
    void SetAt(int i, ARG_TYPE e) { ElementAt(i) = e; }
    TYPE& operator[](int i) { return ElementAt(i); }
    const TYPE& operator[](int i) const { return ElementAt(i); }

    // Unchecked view of the elements, for bulk readers that have checked the size.
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

private:
    std::vector<TYPE> m_data;
    int m_nGrowBy = 0;
};

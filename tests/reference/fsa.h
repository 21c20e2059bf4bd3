// FixedSizeAllocator: a pool of n elements in one zeroed block, handed out
// from a free list and taken back onto it. Nothing is allocated after creation.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

template <class T>
class FixedSizeAllocator {
public:
    explicit FixedSizeAllocator(std::size_t count)
        : m_pFirstFree(nullptr),
          m_pFirstUsed(nullptr),
          m_MaxElements(count),
          m_pMemory(std::make_unique<Element[]>(count))
    {
        // Chain every element in address order into the free list.
        Element* previous = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            Element* e = &m_pMemory[i];
            e->prev = previous;
            e->next = nullptr;
            if (previous) {
                previous->next = e;
            } else {
                m_pFirstFree = e;
            }
            previous = e;
        }
    }

    FixedSizeAllocator(const FixedSizeAllocator&) = delete;
    FixedSizeAllocator& operator=(const FixedSizeAllocator&) = delete;

    // The head of the free list, moved to the head of the used list; null when none is free.
    T* alloc()
    {
        Element* e = m_pFirstFree;
        if (!e) {
            return nullptr;
        }
        m_pFirstFree = e->next;
        if (m_pFirstFree) {
            m_pFirstFree->prev = nullptr;
        }
        e->prev = nullptr;
        e->next = m_pFirstUsed;
        if (m_pFirstUsed) {
            m_pFirstUsed->prev = e;
        }
        m_pFirstUsed = e;
        return &e->data;
    }

    // Unlinks an element from the used list and puts it at the head of the free list.
    void free(T* user)
    {
        if (!user) {
            return;
        }
        static_assert(std::is_standard_layout_v<Element>);
        Element* e = reinterpret_cast<Element*>(user);
        if (e->prev) {
            e->prev->next = e->next;
        } else {
            m_pFirstUsed = e->next;
        }
        if (e->next) {
            e->next->prev = e->prev;
        }
        e->prev = nullptr;
        e->next = m_pFirstFree;
        if (m_pFirstFree) {
            m_pFirstFree->prev = e;
        }
        m_pFirstFree = e;
    }

    std::size_t capacity() const { return m_MaxElements; }

private:
    // The user's data comes first, so a pointer to it is a pointer to its element.
    struct Element {
        T data{};
        Element* prev = nullptr;
        Element* next = nullptr;
    };

    Element* m_pFirstFree;
    Element* m_pFirstUsed;
    std::size_t m_MaxElements;
    std::unique_ptr<Element[]> m_pMemory;
};

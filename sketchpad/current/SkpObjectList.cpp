/*
 * Keeps objects in a doubly linked list and finds them by ID through a hash that must be kept in
 * step with it. Insert and Remove update both, and the node pointer itself serves as the position.
 */
#include "sketchpad/current/SkpObjectList.h"

#include "sketchpad/current/BSkpBaseObj.h"

SkpObjectList::~SkpObjectList() {
    RemoveAll();
}

POSITION SkpObjectList::Insert(BSkpBaseObj* obj) {
    auto* node = new SkpNode{obj, m_tail, nullptr};
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    const long id = obj->GetID();
    // Inserting under an existing key replaces the hash entry, so Find then returns the newer
    // node.
    m_mapID.insert(id, node);
    if (id >= m_lNextID)
        m_lNextID = id + 1;
    return node;
}

void SkpObjectList::Remove(POSITION pos) {
    // The ID and the flag are read from the object, so it must still exist here even if the list
    // does not own it.
    BSkpBaseObj* obj = pos->obj;
    // A newer object may have taken over the ID; its entry stays.
    const auto it = m_mapID.constFind(obj->GetID());
    if (it != m_mapID.cend() && it.value() == pos)
        m_mapID.erase(it);
    if (obj->IsAutoDelete())
        delete obj;
    (pos->prev ? pos->prev->next : m_head) = pos->next;
    (pos->next ? pos->next->prev : m_tail) = pos->prev;
    delete pos;
    --m_count;
}

void SkpObjectList::RemoveAll() {
    for (SkpNode* node = m_head; node;) {
        // The successor is saved first because the node is freed below.
        SkpNode* next = node->next;
        if (node->obj->IsAutoDelete())
            delete node->obj;
        delete node;
        node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
    m_mapID.clear();
    m_lNextID = 1;
}

QList<BSkpBaseObj*> SkpObjectList::Objects() const {
    QList<BSkpBaseObj*> objects;
    objects.reserve(m_count);
    for (SkpNode* node = m_head; node; node = node->next)
        objects.append(node->obj);
    return objects;
}

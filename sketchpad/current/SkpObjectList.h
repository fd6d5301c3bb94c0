#pragma once
// The objects of a drawing control in drawing order, each addressed by the position of its
// node (stable until that object is removed), with a map from object ID to position and the
// ID the next object gets. Objects whose auto-delete flag is set are deleted here.
#include <QHash>
#include <QList>
#include <cstdint>

class BSkpBaseObj;

struct SkpNode {
    BSkpBaseObj* obj = nullptr;
    SkpNode* prev = nullptr;
    SkpNode* next = nullptr;
};
using POSITION = SkpNode*;

class SkpObjectList {
public:
    SkpObjectList() = default;
    SkpObjectList(const SkpObjectList&) = delete;
    SkpObjectList& operator=(const SkpObjectList&) = delete;
    virtual ~SkpObjectList();

    // Appends the object; its ID now names the new position (an earlier object with that ID
    // stays in the list) and the next ID is raised past it.
    POSITION Insert(BSkpBaseObj* obj);
    long TakeNextID() { return m_lNextID++; }
    long GetNextID() const { return m_lNextID; }
    // Unlinks the object, deleting it when its auto-delete flag is set.
    void Remove(POSITION pos);
    // Removes everything and starts the IDs at 1 again.
    void RemoveAll();

    int GetCount() const { return m_count; }
    POSITION GetHeadPosition() const { return m_head; }
    static POSITION GetNext(POSITION pos) { return pos ? pos->next : nullptr; }
    POSITION Find(long id) const { return m_mapID.value(id, nullptr); }
    QList<BSkpBaseObj*> Objects() const;

private:
    long m_lNextID = 1;
    SkpNode* m_head = nullptr;
    SkpNode* m_tail = nullptr;
    int m_count = 0;
    QHash<long, POSITION> m_mapID;
};

// AStarSearch: a best-first search over user states, stepped by the caller.
// The user state supplies GoalDistanceEstimate, IsGoal, IsSameState,
// GetSuccessors (calling AddSuccessor) and GetCost. Nodes come from one
// fixed-size pool; the open list is a binary heap on f, the closed list is
// kept in closing order, and lookups in both are linear scans.
#pragma once
#include <cassert>
#include <cstddef>
#include <vector>

#include "tests/reference/fsa.h"

// Call SetStartAndGoalStates first, then SearchStep until it stops returning
// SEARCH_STATE_SEARCHING. After success, walk the route with GetSolutionStart and GetSolutionNext,
// then hand it back with FreeSolutionNodes. The lists hold plain pointers into the pool, so
// returned state pointers are valid only until their node is freed.
template <class UserState>
class AStarSearch {
public:
    enum : unsigned {
        SEARCH_STATE_NOT_INITIALISED = 0,
        SEARCH_STATE_SEARCHING = 1,
        SEARCH_STATE_SUCCEEDED = 2,
        SEARCH_STATE_FAILED = 3,
    };

    // g is the cost from the start, h the estimate to the goal and f their sum, the heap key.
    // parent is set when a node joins the open list; child stays null except on the finished
    // route, and the freeing code relies on that.
    struct AStarNode {
        AStarNode* parent = nullptr;
        AStarNode* child = nullptr;
        float g = 0.0f;
        float h = 0.0f;
        float f = 0.0f;
        UserState m_UserState{};
    };

    explicit AStarSearch(std::size_t maxNodes) : m_FixedSizeAllocator(maxNodes) {}

    AStarSearch(const AStarSearch&) = delete;
    AStarSearch& operator=(const AStarSearch&) = delete;

    // Takes two nodes from the pool. The goal node never enters the open list: it serves for
    // comparison and later becomes the end of the route.
    void SetStartAndGoalStates(const UserState& start, const UserState& goal)
    {
        m_CancelRequest = false;
        m_Start = AllocateNode();
        m_Goal = AllocateNode();
        assert(m_Start && m_Goal);
        m_Start->m_UserState = start;
        m_Goal->m_UserState = goal;
        m_State = SEARCH_STATE_SEARCHING;
        m_Start->g = 0.0f;
        m_Start->h = m_Start->m_UserState.GoalDistanceEstimate(m_Goal->m_UserState);
        m_Start->f = m_Start->g + m_Start->h;
        m_Start->parent = nullptr;
        m_OpenList.push_back(m_Start);
        pushHeap();
        m_Steps = 0;
    }

    unsigned SearchStep()
    {
        assert(m_State > SEARCH_STATE_NOT_INITIALISED && m_State <= SEARCH_STATE_FAILED);
        // A finished search returns its result again without touching the nodes.
        if (m_State == SEARCH_STATE_SUCCEEDED || m_State == SEARCH_STATE_FAILED) {
            return m_State;
        }
        // An empty open list means that everything reachable was expanded without meeting the
        // goal.
        if (m_OpenList.empty() || m_CancelRequest) {
            FreeAllNodes();
            m_State = SEARCH_STATE_FAILED;
            return m_State;
        }
        ++m_Steps;
        AStarNode* n = popHeap();
        // The goal is tested when a node is popped, not when it is found, so a cheaper route to it
        // can still turn up while it waits in the open list.
        if (n->m_UserState.IsGoal(m_Goal->m_UserState)) {
            finishAtGoal(n);
            return m_State;
        }
        m_Successors.clear();
        // GetSuccessors calls back into AddSuccessor, which fills m_Successors. The parent's state
        // lets the user state leave out the step straight back; it is null for the start.
        n->m_UserState.GetSuccessors(this, n->parent ? &n->parent->m_UserState : nullptr);
        for (AStarNode* s : m_Successors) {
            // The cost is asked of the state being left, with the successor as argument.
            const float newg = n->g + n->m_UserState.GetCost(s->m_UserState);
            // A tie counts as no worse: with g 5 listed, a new route of 5 is dropped and one of 4
            // is added. The older, dearer node then stays in its list beside the new one.
            if (holdsNoWorse(m_OpenList, s->m_UserState, newg) || holdsNoWorse(m_ClosedList, s->m_UserState, newg)) {
                FreeNode(s);
                continue;
            }
            s->parent = n;
            s->g = newg;
            s->h = s->m_UserState.GoalDistanceEstimate(m_Goal->m_UserState);
            s->f = s->g + s->h;
            m_OpenList.push_back(s);
            pushHeap();
        }
        m_ClosedList.push_back(n);
        return m_State;
    }

    // Adds a successor of the cell being expanded; false when the pool is empty.
    bool AddSuccessor(const UserState& state)
    {
        AStarNode* node = AllocateNode();
        if (!node) {
            return false;
        }
        node->m_UserState = state;
        m_Successors.push_back(node);
        return true;
    }

    // Rewinds the walk, so it has to come before GetSolutionNext.
    UserState* GetSolutionStart()
    {
        m_CurrentSolutionNode = m_Start;
        return m_Start ? &m_Start->m_UserState : nullptr;
    }

    UserState* GetSolutionNext()
    {
        // At the end the cursor stays on the last node, so further calls keep returning null.
        if (m_CurrentSolutionNode && m_CurrentSolutionNode->child) {
            m_CurrentSolutionNode = m_CurrentSolutionNode->child;
            return &m_CurrentSolutionNode->m_UserState;
        }
        return nullptr;
    }

    // Gives the route's nodes back to the pool.
    void FreeSolutionNodes()
    {
        if (!m_Start) {
            return;
        }
        // A child means that the chain runs from m_Start to m_Goal, so one walk frees both.
        // Without one the start was itself the goal, and the two nodes are freed separately.
        if (m_Start->child) {
            for (AStarNode* node = m_Start; node;) {
                // The link is read before the node goes back to the pool.
                AStarNode* next = node->child;
                FreeNode(node);
                node = next;
            }
        } else {
            FreeNode(m_Start);
            FreeNode(m_Goal);
        }
        m_Start = nullptr;
        m_Goal = nullptr;
        m_CurrentSolutionNode = nullptr;
    }

    AStarNode* AllocateNode()
    {
        AStarNode* node = m_FixedSizeAllocator.alloc();
        if (node) {
            *node = AStarNode{};
            ++m_AllocateNodeCount;
        }
        return node;
    }

    void FreeNode(AStarNode* node)
    {
        ++m_FreeNodeCount;
        m_FixedSizeAllocator.free(node);
    }

    // Every node of the open and closed lists back to the pool, both lists emptied.
    void FreeAllNodes()
    {
        for (AStarNode* node : m_OpenList) {
            FreeNode(node);
        }
        for (AStarNode* node : m_ClosedList) {
            FreeNode(node);
        }
        m_OpenList.clear();
        m_ClosedList.clear();
    }

    // After success: the open and closed nodes that are not on the route back to the pool.
    void FreeUnusedNodes()
    {
        for (std::vector<AStarNode*>* list : {&m_OpenList, &m_ClosedList}) {
            for (AStarNode* node : *list) {
                // A route node has a child and stays allocated for FreeSolutionNodes. The goal
                // node has none, but it is in neither list.
                if (!node->child) {
                    FreeNode(node);
                }
            }
            list->clear();
        }
    }

    unsigned GetState() const { return m_State; }
    int GetStepCount() const { return m_Steps; }
    int GetAllocatedNodeCount() const { return m_AllocateNodeCount; }
    int GetFreedNodeCount() const { return m_FreeNodeCount; }

private:
    void finishAtGoal(AStarNode* n)
    {
        // m_Goal takes the place of the popped node n at the end of the route, which makes n spare
        // unless it is the start.
        m_Goal->parent = n->parent;
        if (n != m_Start) {
            FreeNode(n);
            AStarNode* node = m_Goal;
            AStarNode* parent = m_Goal->parent;
            // Turns the parent links into child links from the back. For start, A, goal: A's child
            // becomes the goal, then the start's child becomes A, and the loop ends at the start.
            while (node != m_Start && parent) {
                parent->child = node;
                node = parent;
                parent = node->parent;
            }
        }
        // Must follow the linking, because child decides which nodes are kept.
        FreeUnusedNodes();
        m_State = SEARCH_STATE_SUCCEEDED;
    }

    static bool holdsNoWorse(const std::vector<AStarNode*>& list, const UserState& state, float g)
    {
        for (const AStarNode* node : list) {
            // The first node with the same state decides; later duplicates are not looked at.
            if (node->m_UserState.IsSameState(state)) {
                return g >= node->g;
            }
        }
        return false;
    }

    // Moves the node at k up while its parent has a strictly greater f.
    void siftUp(std::size_t k, AStarNode* v)
    {
        while (k > 0 && m_OpenList[(k - 1) / 2]->f > v->f) {
            m_OpenList[k] = m_OpenList[(k - 1) / 2];
            k = (k - 1) / 2;
        }
        m_OpenList[k] = v;
    }

    // Expects the new node at the back of m_OpenList already.
    void pushHeap() { siftUp(m_OpenList.size() - 1, m_OpenList.back()); }

    // Moves the gap at the root down to a leaf along the smaller children, then lets the former
    // last node rise from there. With f values 1, 3, 2, 5 the 2 moves to the root, 5 fills its
    // place, and 2, 3, 5 remain.
    AStarNode* popHeap()
    {
        AStarNode* top = m_OpenList.front();
        AStarNode* v = m_OpenList.back();
        m_OpenList.pop_back();
        const std::size_t n = m_OpenList.size();
        if (n > 0) {
            std::size_t i = 0;
            // c is the right child of i. On equal f the right child is taken, which fixes the
            // order in which ties are expanded.
            std::size_t c = 2;
            while (c < n) {
                if (m_OpenList[c]->f > m_OpenList[c - 1]->f) {
                    --c;
                }
                m_OpenList[i] = m_OpenList[c];
                i = c;
                c = 2 * i + 2;
            }
            // Here the gap has a left child only, the last element at n - 1.
            if (c == n) {
                m_OpenList[i] = m_OpenList[n - 1];
                i = n - 1;
            }
            siftUp(i, v);
        }
        return top;
    }

    std::vector<AStarNode*> m_OpenList;
    std::vector<AStarNode*> m_ClosedList;
    std::vector<AStarNode*> m_Successors;
    unsigned m_State = SEARCH_STATE_NOT_INITIALISED;
    int m_Steps = 0;
    AStarNode* m_Start = nullptr;
    AStarNode* m_Goal = nullptr;
    AStarNode* m_CurrentSolutionNode = nullptr;
    FixedSizeAllocator<AStarNode> m_FixedSizeAllocator;
    int m_AllocateNodeCount = 0;
    int m_FreeNodeCount = 0;
    bool m_CancelRequest = false;
};

// Tile costs by mover type and the greedy best-first route search.
#include "world/path_search.h"

#include <bitset>

#include "world/level_tables.h"
#include "world/unit_types.h"

namespace {

bool mayEnter(const EnemyTraits& mover, int32_t cell)
{
    switch (cell) {
    case kCellPath: return mover.walksPaths;
    case kCellEndpoint:
    case kCellSpecialAll: return true;
    case kCellSpecialSome:
    case kCellUnitOnSome: return mover.flies;
    case kCellUnitOnAll: return mover.passesUnitsOnOpenGround;
    default: return false;
    }
}

// Coordinates are tested unsigned, so the column left of 0 lies outside.
bool insideGrid(uint32_t x, uint32_t y)
{
    return x < static_cast<uint32_t>(kGridColumns) && y < static_cast<uint32_t>(kGridRows);
}

int32_t tileCost(const EnemyTraits& mover, uint32_t x, uint32_t y)
{
    if (!insideGrid(x, y)) {
        return kTileClosed;
    }
    const int32_t cell = g_levelGrid[gridIndex(static_cast<int>(x), static_cast<int>(y))];
    return mayEnter(mover, cell) ? kTileOpen : kTileClosed;
}

int cellIndex(const MapSearchNode& cell)
{
    return gridIndex(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// A node of the search. A step costs the tile cost of the cell it leaves, and only open
// cells are ever entered, so every node but the start has the same g: a cell reached
// once is never reached more cheaply, and the seen mask replaces looking through the
// open and closed lists.
struct SearchNode {
    MapSearchNode cell;
    float g;
    float f;
    int parent; // node index, -1 for the start
};

// Every grid cell at most once, and the start, which may lie outside the grid.
constexpr int kMaxNodes = kGridCells + 1;
static_assert(kGridCells <= kPathCapacity, "a route never outgrows the route buffers");

// The open list: a binary heap of node indices on f. Its moves decide which of the
// nodes of equal f comes first, so they are exactly these: a push sifts up past parents
// of strictly greater f; a pop sinks the hole to a leaf, taking the right child on
// equal f, then sifts the last node up into it.
class OpenHeap {
public:
    explicit OpenHeap(const SearchNode* nodes) : m_nodes(nodes) {}

    bool empty() const { return m_size == 0; }

    void push(int node)
    {
        m_heap[m_size] = node;
        siftUp(m_size, node);
        ++m_size;
    }

    int pop()
    {
        const int top = m_heap[0];
        const int last = m_heap[--m_size];
        const int n = m_size;
        if (n > 0) {
            int hole = 0;
            int child = 2;
            while (child < n) {
                if (f(m_heap[child]) > f(m_heap[child - 1])) {
                    --child;
                }
                m_heap[hole] = m_heap[child];
                hole = child;
                child = 2 * hole + 2;
            }
            if (child == n) {
                m_heap[hole] = m_heap[n - 1];
                hole = n - 1;
            }
            siftUp(hole, last);
        }
        return top;
    }

private:
    float f(int node) const { return m_nodes[node].f; }

    void siftUp(int hole, int node)
    {
        while (hole > 0 && f(m_heap[(hole - 1) / 2]) > f(node)) {
            m_heap[hole] = m_heap[(hole - 1) / 2];
            hole = (hole - 1) / 2;
        }
        m_heap[hole] = node;
    }

    const SearchNode* m_nodes;
    int m_heap[kMaxNodes];
    int m_size = 0;
};

// Stores the cells from after the start up to node `last`, in walking order.
void storeRoute(const SearchNode* nodes, int last)
{
    int length = 0;
    for (int i = last; nodes[i].parent >= 0; i = nodes[i].parent) {
        ++length;
    }
    int at = length;
    for (int i = last; nodes[i].parent >= 0; i = nodes[i].parent) {
        --at;
        g_pathX[at] = static_cast<int32_t>(nodes[i].cell.x);
        g_pathY[at] = static_cast<int32_t>(nodes[i].cell.y);
    }
    g_pathLength = length;
    g_pathFound += length;
}

} // namespace

int32_t gameGetTileCost(int32_t x, int32_t y)
{
    if (x < 0 || y < 0) {
        return kTileClosed;
    }
    return tileCost(enemyTraits(g_pathMoverType), static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

float MapSearchNode::GoalDistanceEstimate(const MapSearchNode& goal) const
{
    const float dx = static_cast<float>(x) - static_cast<float>(goal.x);
    const float dy = static_cast<float>(y) - static_cast<float>(goal.y);
    return dx * dx + dy * dy;
}

bool MapSearchNode::IsGoal(const MapSearchNode& goal) const
{
    return IsSameState(goal);
}

bool MapSearchNode::IsSameState(const MapSearchNode& other) const
{
    return x == other.x && y == other.y;
}

bool gameFindPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy)
{
    g_pathLength = 0;
    const EnemyTraits& mover = enemyTraits(g_pathMoverType);
    const MapSearchNode start{static_cast<uint32_t>(sx), static_cast<uint32_t>(sy)};
    const MapSearchNode goal{static_cast<uint32_t>(gx), static_cast<uint32_t>(gy)};
    SearchNode nodes[kMaxNodes];
    OpenHeap open(nodes);
    std::bitset<kGridCells> seen;
    nodes[0] = {start, 0.0f, start.GoalDistanceEstimate(goal), -1};
    int nodeCount = 1;
    open.push(0);
    if (insideGrid(start.x, start.y)) {
        seen.set(static_cast<size_t>(cellIndex(start)));
    }
    while (!open.empty()) {
        const int current = open.pop();
        const SearchNode n = nodes[current];
        if (n.cell.IsGoal(goal)) {
            // The start cell is written first; a route of one step or more overwrites it.
            g_pathX[0] = sx;
            g_pathY[0] = sy;
            storeRoute(nodes, current);
            return g_pathLength != 0;
        }
        const float g = n.g + static_cast<float>(tileCost(mover, n.cell.x, n.cell.y));
        const uint32_t x = n.cell.x;
        const uint32_t y = n.cell.y;
        // Left, up, right, down; unsigned wrap-around puts "left of 0" outside the grid.
        for (const MapSearchNode next :
             {MapSearchNode{x - 1, y}, MapSearchNode{x, y - 1}, MapSearchNode{x + 1, y}, MapSearchNode{x, y + 1}}) {
            if (tileCost(mover, next.x, next.y) != kTileOpen) {
                continue;
            }
            const auto index = static_cast<size_t>(cellIndex(next));
            if (seen.test(index)) {
                continue;
            }
            seen.set(index);
            nodes[nodeCount] = {next, g, g + next.GoalDistanceEstimate(goal), current};
            open.push(nodeCount);
            ++nodeCount;
        }
    }
    return false;
}

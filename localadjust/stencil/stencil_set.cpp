/*
 * Keeps a fixed array of stencil slots whose pointers are reordered while the objects, owned
 * separately, never move, so each stencil carries its handles' hover and selection state through
 * sorting. Creating a stencil fills the first free slot, searches its source with the engine
 * against a block packed from the used slots, searches again the sources that now overlap its
 * target, then sorts by radius. Deleting copies each later record one slot down. Every search
 * repacks the shared block, so a block returned earlier is outdated after one.
 */
#include "stencil_set.h"

#include "stencil_engine.h"

#include "mp_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// NaN and both infinities take the fallback.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

} // namespace

// ---- CStencilHandle -----------------------------------------------------------------------------------------

QPointF CStencilHandle::Point() const
{
    const SStencilParam& p = m_pOwner->Param();
    return m_eKind == eTARGET ? QPointF(p.dstx, p.dsty) : QPointF(p.srcx, p.srcy);
}

void CStencilHandle::SetPoint(const QPointF& point)
{
    SStencilParam& p = m_pOwner->Param();
    if (m_eKind == eTARGET) {
        p.dstx = point.x();
        p.dsty = point.y();
    } else {
        p.srcx = point.x();
        p.srcy = point.y();
        // FindBestMatch returns early while this flag is 0, so later rematches leave a source
        // placed by hand alone.
        p.findbestmatch = 0;
    }
}

void CStencilHandle::ClearState()
{
    m_bHovered = false;
    m_bSelected = false;
    m_dGrabX = 0.0;
    m_dGrabY = 0.0;
}

// ---- CStencil -----------------------------------------------------------------------------------------------

CStencil::CStencil(CStencilSet* owner)
    : m_pOwner(owner), m_Target(this, CStencilHandle::eTARGET), m_Source(this, CStencilHandle::eSOURCE)
{
    m_Param.Init();
}

void CStencil::Clamp()
{
    SStencilParam& p = m_Param;
    // At least 1, so a missing picture causes no division by zero below.
    const double wf = std::max(1.0, double(m_pOwner->ImageWidth()));
    const double hf = std::max(1.0, double(m_pOwner->ImageHeight()));
    // Records come from project files and callers unchecked: nothing undefined may reach the engine or a drawing.
    p.dstx = finiteOr(p.dstx, 0.5);
    p.dsty = finiteOr(p.dsty, 0.5);
    p.srcx = finiteOr(p.srcx, 0.5);
    p.srcy = finiteOr(p.srcy, 0.5);
    // The limits as doubles: the source bounds below come out at exactly r * Hf / Wf of 0.05, not of 0.05f.
    const double r = std::clamp(finiteOr(double(p.radius), 0.025), 0.009, 0.05);
    p.radius = float(r);

    // The target centre stays on a pixel; its circle may reach past the border.
    p.dstx = std::clamp(p.dstx, 0.0, (wf - 1.0) / wf);
    p.dsty = std::clamp(p.dsty, 0.0, (hf - 1.0) / hf);
    // The source circle stays wholly inside; the radius is relative to the shorter side.
    if (hf <= wf) {
        const double rx = r * hf / wf;
        p.srcx = std::clamp(p.srcx, rx, 1.0 - rx);
        p.srcy = std::clamp(p.srcy, r, 1.0 - r);
    } else {
        const double ry = r * wf / hf;
        p.srcx = std::clamp(p.srcx, r, 1.0 - r);
        p.srcy = std::clamp(p.srcy, ry, 1.0 - ry);
    }
}

void CStencil::MoveTarget(double dx, double dy)
{
    const int w = m_pOwner->ImageWidth(), h = m_pOwner->ImageHeight();
    if (!m_bUsed || w <= 0 || h <= 0) return;
    // Pixels become relative units; nothing is clamped here.
    m_Param.dstx += dx / double(w);
    m_Param.dsty += dy / double(h);
}

bool CStencil::SourceOverlapsTarget(const CStencil& other) const
{
    const int w = m_pOwner->ImageWidth(), h = m_pOwner->ImageHeight();
    if (!m_bUsed || !other.m_bUsed || w <= 0 || h <= 0) return false;
    const double shorter = double(std::min(w, h));
    const double dx = double(w) * (m_Param.srcx - other.m_Param.dstx);
    const double dy = double(h) * (m_Param.srcy - other.m_Param.dsty);
    // Both radii are relative to the shorter side. For 1200 x 800 and radii of 0.025 each, reach
    // is 20 + 20 = 40 pixels, so centres 0.03 apart in x (36 pixels) overlap.
    const double reach = double(m_Param.radius) * shorter + double(other.m_Param.radius) * shorter;
    return dx * dx + dy * dy <= reach * reach;   // circles that just touch overlap
}

void CStencil::CopyFrom(const CStencil& other)
{
    // This slot's state is cleared, not copied from other, so no record moved down by a delete
    // carries hover or selection with it.
    m_Target.ClearState();
    m_Source.ClearState();
    m_bUsed = other.m_bUsed;
    m_Param = other.m_Param;
}

void CStencil::Reset()
{
    m_bUsed = false;
    m_Param.Init();
    m_Target.ClearState();
    m_Source.ClearState();
}

// ---- CStencilSet --------------------------------------------------------------------------------------------

CStencilSet::CStencilSet(QObject* parent) : QObject(parent), m_pBlock(std::make_unique<SStencilBlock>())
{
    m_Default.Init();
    for (int i = 0; i < SP_MAX_STENCILS; ++i) {
        // m_Owned keeps ownership; only the pointers in m_Stencils are swapped by sorting.
        m_Owned[std::size_t(i)] = std::make_unique<CStencil>(this);
        m_Stencils[std::size_t(i)] = m_Owned[std::size_t(i)].get();
    }
}

CStencilSet::~CStencilSet() = default;

void CStencilSet::SetImage(const unsigned short* pixels, int width, int height)
{
    m_pImage = pixels;
    // Negative sizes become 0, which makes HasImage false.
    m_iWidth = std::max(0, width);
    m_iHeight = std::max(0, height);
}

void CStencilSet::ClearImage() { SetImage(nullptr, 0, 0); }

CStencil* CStencilSet::StencilAt(int slot) const
{
    return (slot >= 0 && slot < SP_MAX_STENCILS) ? m_Stencils[std::size_t(slot)] : nullptr;
}

unsigned CStencilSet::GetStencilCount() const
{
    unsigned count = 0;
    // Every used slot is counted, wherever it lies.
    for (const CStencil* s : m_Stencils) count += s->IsUsed() ? 1u : 0u;
    return count;
}

const SStencilParam* CStencilSet::GetStencil(int index)
{
    const CStencil* s = StencilAt(index);
    if (s && s->IsUsed()) return &s->Param();
    m_Default.Init();   // an earlier caller may have written into it
    return &m_Default;
}

void CStencilSet::SetStencil(unsigned index, const SStencilParam& param)
{
    if (index >= unsigned(SP_MAX_STENCILS)) return;
    CStencil* s = m_Stencils[index];
    s->Param() = param;
    s->SetUsed(true);
}

int CStencilSet::GetSelected() const
{
    // A stencil counts as selected when either of its circles is.
    for (int i = 0; i < SP_MAX_STENCILS; ++i)
        if (m_Stencils[std::size_t(i)]->IsUsed() && m_Stencils[std::size_t(i)]->IsSelected()) return i;
    return -1;
}

int CStencilSet::GetHovered() const
{
    for (int i = 0; i < SP_MAX_STENCILS; ++i)
        if (m_Stencils[std::size_t(i)]->IsUsed() && m_Stencils[std::size_t(i)]->IsHovered()) return i;
    return -1;
}

void CStencilSet::DeselectAll()
{
    for (CStencil* s : m_Stencils) {
        if (!s->IsUsed()) continue;
        s->TargetHandle().SetSelected(false);
        s->SourceHandle().SetSelected(false);
    }
}

void CStencilSet::ResetStencils()
{
    for (CStencil* s : m_Stencils) s->Reset();
}

int CStencilSet::CreateStencil(const QPointF& p, const SStencilParam& templ)
{
    const unsigned count = GetStencilCount();
    if (count >= unsigned(SP_MAX_STENCILS)) return int(count);
    int slot = 0;
    while (m_Stencils[std::size_t(slot)]->IsUsed()) ++slot;   // a free slot exists: count < 200
    CStencil* created = m_Stencils[std::size_t(slot)];
    created->Param() = templ;
    created->Param().dstx = p.x();
    created->Param().dsty = p.y();
    created->SetUsed(true);
    // Search and rematch take slot indices, which sorting makes stale, so they run first and the
    // stencil is found again by pointer afterwards.
    FindBestMatch(slot);
    RematchOverlapping(slot);
    SortByRadius();
    for (int i = 0; i < SP_MAX_STENCILS; ++i)
        if (m_Stencils[std::size_t(i)] == created) return i;
    return slot;   // not reached: sorting only reorders
}

void CStencilSet::DeleteSelected()
{
    const int a = GetSelected();
    if (a < 0) return;
    // Deleting slot 2 of 5 used slots copies slots 3 and 4 down into 2 and 3; slot 4 then receives
    // the free slot 5, and the last slot is reset.
    for (int i = a; i < SP_MAX_STENCILS - 1; ++i) m_Stencils[std::size_t(i)]->CopyFrom(*m_Stencils[std::size_t(i) + 1]);
    m_Stencils[SP_MAX_STENCILS - 1]->Reset();
    // The search starts at the deleted index and steps backwards, so deleting slot 2 selects slot
    // 1. Deleting slot 0 wraps to slot 199 and walks down to the last used stencil.
    selectOtherFrom(a, false);
    emit SigCreatePixmap();
}

void CStencilSet::SelectOther(bool forward) { selectOtherFrom(GetSelected(), forward); }

void CStencilSet::selectOtherFrom(int start, bool forward)
{
    int slot = start;
    for (int step = 0; step < SP_MAX_STENCILS; ++step) {
        // Forward from 199 wraps to 0; backward from 0, or from -1 when nothing is selected, wraps
        // to 199. Forward from -1 starts at 0.
        slot = forward ? (slot + 1) % SP_MAX_STENCILS : (slot <= 0 ? SP_MAX_STENCILS - 1 : slot - 1);
        // Deselecting on every step leaves nothing selected when no slot is used.
        DeselectAll();
        CStencil* s = m_Stencils[std::size_t(slot)];
        if (s->IsUsed()) {
            s->TargetHandle().SetSelected(true);
            return;
        }
    }
}

int CStencilSet::blockIndexOf(int slot) const
{
    int index = 0;
    // With the used slots packed at the front this equals slot itself.
    for (int i = 0; i < slot; ++i) index += m_Stencils[std::size_t(i)]->IsUsed() ? 1 : 0;
    return index;
}

void CStencilSet::FindBestMatch(int slot)
{
    CStencil* s = StencilAt(slot);
    if (!s || !s->IsUsed() || !HasImage() || !s->Param().findbestmatch) return;
    // The block is repacked for every search, so it holds the current target positions.
    const SStencilBlock* block = FillStencilParams();
    // The slot's entry in the block: the used slots below it come first.
    const int index = blockIndexOf(slot);
    if (index >= int(block->count)) return;
    float x = 0.0f, y = 0.0f;
    const int result = MP_StencilFindBestMatch(1.0f, int(block->count), index, block->dstx, block->dsty,
                                               block->radius, m_iWidth, m_iHeight, m_pImage, &x, &y);
    SStencilParam& p = s->Param();
    if (result == MP_SUCCESS) {
        p.srcx = double(x);
        p.srcy = double(y);
    } else {
        p.findbestmatch = 0;   // the painter shows the source as placed by hand; it stays where it was
    }
    // Emitted on failure too, since the search flag changed.
    emit SigCreatePixmap();
}

void CStencilSet::RematchOverlapping(int slot)
{
    const CStencil* target = StencilAt(slot);
    if (!target || !target->IsUsed()) return;
    for (int i = 0; i < SP_MAX_STENCILS; ++i) {
        if (i == slot) continue;
        const CStencil* s = m_Stencils[std::size_t(i)];
        // Only stencils with their search flag still set really search again; each of those
        // repacks the block.
        if (s->IsUsed() && s->SourceOverlapsTarget(*target)) FindBestMatch(i);
    }
}

void CStencilSet::SortByRadius()
{
    // Each used position is swapped with any later larger radius, giving descending order; radii
    // 0.02, 0.04, 0.03 become 0.04, 0.02, 0.03 after i = 0 and 0.04, 0.03, 0.02 after i = 1. Free
    // slots are never swapped in.
    for (int i = 0; i < SP_MAX_STENCILS - 1; ++i) {
        if (!m_Stencils[std::size_t(i)]->IsUsed()) continue;
        for (int j = i + 1; j < SP_MAX_STENCILS; ++j) {
            CStencil*& a = m_Stencils[std::size_t(i)];
            CStencil*& b = m_Stencils[std::size_t(j)];
            if (b->IsUsed() && b->Param().radius > a->Param().radius) std::swap(a, b);
        }
    }
}

const SStencilBlock* CStencilSet::FillStencilParams()
{
    *m_pBlock = SStencilBlock{};
    // The count is reset to 0 before packing; the doubles are narrowed to float for the engine.
    SStencilBlock& b = *m_pBlock;
    for (const CStencil* s : m_Stencils) {
        if (!s->IsUsed()) continue;
        const SStencilParam& p = s->Param();
        b.dstx[b.count] = float(p.dstx);
        b.dsty[b.count] = float(p.dsty);
        b.srcx[b.count] = float(p.srcx);
        b.srcy[b.count] = float(p.srcy);
        b.radius[b.count] = p.radius;
        ++b.count;
    }
    return m_pBlock.get();
}

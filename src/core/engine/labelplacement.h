#pragma once

#include <QList>
#include <QRectF>
#include <optional>

/// Where the aids' labels go: the numbers and signs of the trail, the line numbers of the
/// timeline, the ruler's label and its menu. Every label wants a box; the most important are
/// placed first, each in the free place nearest the one it wants, beside whatever would cover
/// it (a truck, a barrier, a label placed before). A label with no free place within its reach is
/// left out.
namespace labelplacement {

/// A label to place.
struct Label
{
    QRectF wanted;    ///< where it reads best: its size and its place
    int priority = 0; ///< higher ones are placed first; equal ones in the order given
    /// How far its box may move from the wanted place (the largest shift along either axis);
    /// 0: there or nowhere.
    double reach = 0;
};

/// The gap left between a label and what it was moved beside.
constexpr double gap = 2;

/// Where each label goes, in the order given; nothing for a label left out. No box overlaps an
/// obstacle or another placed box; with a non-empty `area` every box lies inside it.
QList<std::optional<QRectF>> place(const QList<Label> &labels, const QList<QRectF> &obstacles,
                                   const QRectF &area = {});

/// The box of `size` nearest `wanted` that lies inside `area` and clear of `avoid`; inside the
/// area at least when nothing is clear. For one box that must be shown (the ruler's label, its
/// menu).
QRectF oneBox(const QRectF &wanted, const QList<QRectF> &avoid, const QRectF &area);

} // namespace labelplacement

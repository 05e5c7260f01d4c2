#pragma once

#include "view/canvas.h"

#include <ostream>
#include <vector>

namespace torotare::view::testing {

// One canvas call as the drawing made it.
struct TCanvasOp {
  enum class TKind { BrushColor, FillRect, Arc, MoveTo, LineTo };

  TKind Kind;
  std::vector<int> Args;            // rectangle, arc or point coordinates
  TColor Color = TColor::Black;     // BrushColor only

  bool operator==(const TCanvasOp&) const = default;
};

inline TCanvasOp Brush(TColor color) { return {TCanvasOp::TKind::BrushColor, {}, color}; }
inline TCanvasOp Fill(int left, int top, int right, int bottom) {
  return {TCanvasOp::TKind::FillRect, {left, top, right, bottom}};
}
inline TCanvasOp ArcOp(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return {TCanvasOp::TKind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4}};
}
inline TCanvasOp Move(int x, int y) { return {TCanvasOp::TKind::MoveTo, {x, y}}; }
inline TCanvasOp Line(int x, int y) { return {TCanvasOp::TKind::LineTo, {x, y}}; }

inline std::ostream& operator<<(std::ostream& out, const TCanvasOp& op) {
  static const char* const names[] = {"BrushColor", "FillRect", "Arc", "MoveTo", "LineTo"};
  out << names[static_cast<int>(op.Kind)] << '(';
  if (op.Kind == TCanvasOp::TKind::BrushColor)
    out << (op.Color == TColor::White ? "White" : op.Color == TColor::Black ? "Black" : "?");
  for (std::size_t i = 0; i < op.Args.size(); ++i)
    out << (i ? ", " : "") << op.Args[i];
  return out << ')';
}

// Keeps every call in order; the clip rectangle is whatever the test sets.
class TRecordingCanvas final : public TCanvas {
public:
  explicit TRecordingCanvas(TRect clip = {0, 0, 1920, 1080}) : Clip(clip) {}

  void SetBrushColor(TColor color) override { Ops.push_back(Brush(color)); }
  TRect ClipRect() const override { return Clip; }
  void FillRect(const TRect& r) override { Ops.push_back(Fill(r.Left, r.Top, r.Right, r.Bottom)); }
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override {
    Ops.push_back(ArcOp(X1, Y1, X2, Y2, X3, Y3, X4, Y4));
  }
  void MoveTo(int X, int Y) override { Ops.push_back(Move(X, Y)); }
  void LineTo(int X, int Y) override { Ops.push_back(Line(X, Y)); }

  std::vector<TCanvasOp> Ops;

private:
  TRect Clip;
};

} // namespace torotare::view::testing

#include "window/views/speed_chart_paint.h"

#include <d2d1.h>

#include <vector>

#include "window/kit/scene_paint.h"

namespace haulwyn::ui::views {

namespace {

// The trace gains a point a second while the window paints twice a second
// and on every move of the pointer; built anew at each paint, the two
// geometries through up to 600 points were most of the paint late in a
// drive (Wine's Direct2D turns a path into triangles on the CPU when it is
// closed). So they are built once per change of their points and kept.
// Path geometries belong to the factory, not to the render target: they
// stay good when a lost target is made again. The factory is held, so that
// its address cannot come back as another factory's.
class ChartGeometry {
public:
    // The two geometries for these points, made with the renderer's factory;
    // false when the factory refuses them (then nothing is kept).
    bool prepare(ID2D1Factory* factory, const SpeedChart& chart) {
        if (factory == factory_.get() && chart.area == area_ && areaGeometry_ && lineGeometry_) return true;
        clear();
        if (!build(factory, chart)) {
            clear();
            return false;
        }
        factory->AddRef();
        factory_.reset(factory);
        area_ = chart.area;
        return true;
    }

    ID2D1PathGeometry* area() const { return areaGeometry_.get(); }
    ID2D1PathGeometry* line() const { return lineGeometry_.get(); }

private:
    void clear() {
        areaGeometry_.reset();
        lineGeometry_.reset();
        factory_.reset();
        area_.clear();
    }

    bool build(ID2D1Factory* factory, const SpeedChart& chart) {
        std::vector<D2D1_POINT_2F> area;
        area.reserve(chart.area.size());
        for (const Point& p : chart.area) area.push_back(D2D1::Point2F(p.x, p.y));
        if (FAILED(factory->CreatePathGeometry(areaGeometry_.put()))) return false;
        {
            ComPtr<ID2D1GeometrySink> sink;
            if (FAILED(areaGeometry_->Open(sink.put()))) return false;
            sink->BeginFigure(area[0], D2D1_FIGURE_BEGIN_FILLED);
            sink->AddLines(area.data() + 1, static_cast<UINT32>(area.size() - 1));
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
            if (FAILED(sink->Close())) return false;
        }
        // The line is its segments, each a figure of its own, so that it is
        // stroked as separate lines were: flat ends, no joins.
        if (FAILED(factory->CreatePathGeometry(lineGeometry_.put()))) return false;
        ComPtr<ID2D1GeometrySink> sink;
        if (FAILED(lineGeometry_->Open(sink.put()))) return false;
        for (std::size_t i = 1; i < chart.line.size(); ++i) {
            const Point from = chart.line[i - 1];
            const Point to = chart.line[i];
            sink->BeginFigure(D2D1::Point2F(from.x, from.y), D2D1_FIGURE_BEGIN_HOLLOW);
            sink->AddLine(D2D1::Point2F(to.x, to.y));
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
        }
        return SUCCEEDED(sink->Close());
    }

    ComPtr<ID2D1Factory> factory_;
    std::vector<Point> area_;  // the points the geometries were built from
    ComPtr<ID2D1PathGeometry> areaGeometry_;
    ComPtr<ID2D1PathGeometry> lineGeometry_;
};

}  // namespace

void paintSpeedChart(Renderer& renderer, const SpeedChart& chart) {
    if (chart.line.size() < 2 || chart.area.size() < 3) return;
    if (!renderer.target || !renderer.brush || !renderer.d2dFactory) return;
    // Lives until the process ends; never destroyed, so nothing is released
    // after Direct2D is gone.
    static ChartGeometry& geometry = *new ChartGeometry();
    if (!geometry.prepare(renderer.d2dFactory.get(), chart)) return;
    renderer.brush->SetColor(scene::colourOf(kChartInk, kChartAreaOpacity));
    renderer.target->FillGeometry(geometry.area(), renderer.brush.get(), nullptr);
    renderer.brush->SetColor(scene::colourOf(kChartInk));
    renderer.target->DrawGeometry(geometry.line(), renderer.brush.get(), kChartLineWidth, nullptr);
}

}  // namespace haulwyn::ui::views

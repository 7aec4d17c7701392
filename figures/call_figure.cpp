// A panel per locus: after k replicates (k along the axis) a bar of its
// sample-loci, confirmed at the bottom, to be typed more above them and
// failed at the top, in three steps of the viridis map. The last panel: the
// confirmed genotypes by -log10(1 - posterior), in classes of one, the last
// holding every posterior of at least 1 - 10^-6.
#include "figures/call_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// Where on the viridis map each status is drawn: confirmed, to type more, failed.
const double STATUS_POSITIONS[3] = {0.25, 0.6, 0.92};
// In axis units, where neighbouring bars stand 1 apart: a bar is 0.76 wide and 0.24 stays free
// between two.
const double BAR_HALF_WIDTH = 0.38;

figure_titles call_titles(const call_figure_data &figure)
{
    char values[160];
    std::snprintf(values, sizeof values, "%zu %s; %zu confirmed genotypes with a posterior", figure.loci.size(),
                  figure.loci.size() == 1 ? "locus" : "loci", figure.posteriors.size());
    return {"The calls of the study by the multiple-step method", values,
            "each locus's sample-loci after k replicates typed: confirmed (dark), to type more (green), failed "
            "(yellow); last panel: the confirmed genotypes by -log10(1 - posterior)"};
}

panel_plan call_panel_plan(std::size_t loci)
{
    // One panel more than there are loci: draw_call_figure puts the posteriors in the panel after
    // the last locus, so this count and its indexing must change together.
    return {int(loci) + 1, 3, {40, 8, 30, 18}, 0.8, 0.62, 120};
}

void fill_bar(double centre, double bottom, double top)
{
    PLFLT xs[4] = {centre - BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH,
                   centre - BAR_HALF_WIDTH};
    PLFLT ys[4] = {bottom, bottom, top, top};
    plfill(4, xs, ys);
}

// The length of confirmed sets the number of rounds, and pending and failed are read at the same
// indices, so they must be at least as long.
void draw_locus_panel(const call_locus_rounds &locus, const panel_box &box)
{
    const std::size_t rounds = locus.confirmed.size();
    // Starting from 1 keeps the window's height above zero when there are no rounds or every count
    // is 0.
    int most = 1;
    for (std::size_t k = 0; k < rounds; k++)
        most = std::max(most, locus.confirmed[k] + locus.pending[k] + locus.failed[k]);
    use_panel(box);
    // Half a unit on either side holds the outer bars whole: three rounds span 0.5 to 3.5, and no
    // rounds still give 0.5 to 1.5. The factor 1.05 leaves room above the tallest bar.
    plwind(0.5, double(std::max<std::size_t>(rounds, 1)) + 0.5, 0, double(most) * 1.05);
    for (std::size_t k = 0; k < rounds; k++) {
        const int counts[3] = {locus.confirmed[k], locus.pending[k], locus.failed[k]};
        double bottom = 0;
        for (int s = 0; s < 3; s++) {
            // A status without sample-loci has no height to fill and leaves bottom where it is.
            // Counts of 5, 0 and 2 give bars from 0 to 5 and from 5 to 7.
            if (counts[s] == 0)
                continue;
            plcol1(STATUS_POSITIONS[s]);
            fill_bar(double(k + 1), bottom, bottom + counts[s]);
            bottom += counts[s];
        }
    }
    // The bars leave a status colour current, so ink is chosen again before the frame and its
    // texts are drawn.
    plcol0(INK_COLOUR);
    draw_panel_frame(whole_number_axis(), whole_number_axis(), "replicates typed", "sample-loci",
                     locus.name.c_str());
}

void draw_posterior_panel(const call_figure_data &figure, const panel_box &box)
{
    const std::vector<int> classes = posterior_classes(figure.posteriors);
    // The classes run from 0 to POSTERIOR_CLASSES, both included, so the vector needs
    // POSTERIOR_CLASSES + 1 entries. With no posterior counted, most is still 1 and the window
    // keeps a height.
    const int most = std::max(1, *std::max_element(classes.begin(), classes.end()));
    use_panel(box);
    plwind(-0.5, POSTERIOR_CLASSES + 0.5, 0, double(most) * 1.05);
    plcol1(STATUS_POSITIONS[0]);
    for (int k = 0; k <= POSTERIOR_CLASSES; k++)
        if (classes[std::size_t(k)] > 0)
            fill_bar(double(k), 0, classes[std::size_t(k)]);
    plcol0(INK_COLOUR);
    draw_panel_frame(whole_number_axis(), whole_number_axis(), "-log10(1 - posterior)", "genotypes",
                     "Posteriors of the confirmed genotypes");
}

void draw_call_figure(const call_figure_data &figure, const page_layout &layout)
{
    for (std::size_t l = 0; l < figure.loci.size(); l++)
        draw_locus_panel(figure.loci[l], layout.panels[l]);
    draw_posterior_panel(figure, layout.panels[figure.loci.size()]);
    draw_figure_titles(call_titles(figure), layout.page);
}

} // namespace

page_layout call_figure_layout(const call_figure_data &figure)
{
    // The titles are measured at the same page width and from the same call_titles that
    // draw_call_figure later draws, so the room kept for them fits their text.
    return lay_out_panels(figure.width_cm, titles_height(call_titles(figure), points_of_cm(figure.width_cm)),
                          call_panel_plan(figure.loci.size()));
}

std::string render_call_figure(const std::string &path, const call_figure_data &figure, std::string &bytes)
{
    // Without a locus the figure is refused before any layout or drawing, and bytes is left
    // untouched.
    if (figure.loci.empty())
        return figure_failure(path, "there is no locus");
    page_layout layout = call_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_call_figure(figure, layout); }, bytes);
}

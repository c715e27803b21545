"""See-through pixels that carry the colour of the drawing beside them.

A renderer that scales pictures with linear filtering mixes a see-through texel's colour
into the visible one beside it before it blends, without weighing it by its alpha. The
pictures come out of the SVG renderer black wherever nothing is drawn (0, 0, 0, 0), so a
scaled outline would get a dark ring. colour_clear() gives every see-through pixel the
colour of the nearest pixel that shows; uncoloured() finds the see-through pixels beside
one that shows that have none of their neighbours' colours.

Pixels that show keep their colour and every alpha stays: a picture drawn at its size, or
by a renderer that blends premultiplied, looks the same before and after.
"""

import io

import numpy
import scipy.ndimage
from PIL import Image

# The alpha from which a pixel's colour is the drawing's: the renderer draws premultiplied,
# so below it the colour was rounded to a few steps (at alpha 1 to black or full) and would
# paint a faint rim's odd colours out over its neighbours.
SHOWS = 32

# The eight neighbours of a pixel, as (row, column) steps.
AROUND = [(dy, dx) for dy in (-1, 0, 1) for dx in (-1, 0, 1) if (dy, dx) != (0, 0)]


def sources(alpha):
    """The pixels whose colour see-through ones take: those that show, or in a picture that
    is all faint, every one that is not wholly see-through."""
    shows = alpha >= SHOWS
    return shows if shows.any() else alpha > 0


def colour_clear(png):
    """The PNG with each wholly see-through pixel coloured as its nearest source pixel;
    a picture without see-through pixels, or with nothing drawn, comes back as it is."""
    with Image.open(io.BytesIO(png)) as picture:
        if picture.mode != "RGBA":
            return png
        pixels = numpy.array(picture)
    alpha = pixels[..., 3]
    clear = alpha == 0
    source = sources(alpha)
    if not clear.any() or not source.any():
        return png
    # For every pixel, the row and column of the nearest source pixel (itself for one).
    rows, cols = scipy.ndimage.distance_transform_edt(~source, return_distances=False, return_indices=True)
    pixels[clear, :3] = pixels[rows[clear], cols[clear], :3]
    out = io.BytesIO()
    Image.fromarray(pixels, "RGBA").save(out, "PNG")
    return out.getvalue()


def uncoloured(pixels):
    """How many wholly see-through pixels beside a source pixel have the colour of none of
    their source neighbours (rows x columns x RGBA array)."""
    source = sources(pixels[..., 3])
    ring = (pixels[..., 3] == 0) & scipy.ndimage.binary_dilation(source, structure=numpy.ones((3, 3), bool))
    ys, xs = numpy.nonzero(ring)
    if not len(ys):
        return 0
    # Colours as one number each, and a border of nothing round the picture.
    rgb = pixels[..., :3].astype(numpy.uint32)
    colour = numpy.pad((rgb[..., 0] << 16) | (rgb[..., 1] << 8) | rgb[..., 2], 1)
    source = numpy.pad(source, 1)
    own = colour[ys + 1, xs + 1]
    matched = numpy.zeros(len(ys), bool)
    for dy, dx in AROUND:
        near_y, near_x = ys + 1 + dy, xs + 1 + dx
        matched |= source[near_y, near_x] & (colour[near_y, near_x] == own)
    return int((~matched).sum())

/*
 * Holds the English manual as one raw string literal, so its line breaks, quotation marks and
 * arrows stand as written with no escapes. The help window turns it into text with
 * QString::fromUtf8, so the marks such as "●", "☆" and "→" rely on this source file being saved as
 * UTF-8. The window shows it in place of the Japanese manual whenever the current language is
 * English, and only sets it again when the shown text differs.
 */
#include "game/windows/language/help_text_en.h"

namespace kelvane {

// The text starts right after the opening delimiter, so the title is the first line, and it ends
// with a newline before the closing one. The help window turns wrapping off and always shows both
// scroll bars, so each line is broken here by hand, and a line longer than the window's width is
// reached only by scrolling sideways. The section headings in square brackets and the numbered
// parts are plain text with no markup. The score table and the indented continuation lines are
// lined up with spaces alone.
const char* const kEnglishHelpText = R"(Kelvane Ver 1.1.0 Help

  This help explains what the game is about, what makes it special and how to play it.
  Please read it once before your first game. A click or any key closes it.

[ The game in brief ]
  A band of children walks by itself through a miniature landscape, from the left end to a
castle at the right end, about 2000 metres away. You cannot steer them one by one; with the
mouse alone you rescue them from the dangers on the way: high cliffs and walls, a river
without a bridge, the sea with its big waves, a UFO that carries children off, a waterfall
and a pond. Your rescue tools wait on the tool bar at the top of the field. Apples grow on
the trees; a child who eats one raises your score.
  The fewer tools you use, the more apples the children eat, the more children reach the
castle and the sooner they get there, the higher your score.

[ What makes it special ]
  1. A miniature world in depth: children far away look small, children near you look big.
  2. Mouse only: grab, drop and press are all you need.
  3. Tools that work together: join ladders, choose between the flag and the helicopter.
  4. Children with names: give each of the ten children a name of your own.
  5. Records: the ten best scores are kept with their players' names.
  6. Music: three tunes for the day, the evening and the night.

[ How to play ]

1. The right side of the window (settings, mostly before a game)
  - Speed (Slow ... Fast): frames per second, at most 50. Lower it on a slow computer.
  - Level (1 kid ... 10 kids): how many children walk. A change during a game starts
    the game again.
  - The name list (Rename): double-click a name to change it; click a name to see a
    marker over that child on the field. A name begins with "●" while the child is in
    play and with "☆" once the child is lost.
  - Save the names: writes the changed names to the name file.
  - UFO raids +3000 pts: a UFO comes and takes a child standing right under it.
  - Quakes +3000 pts: now and then an earthquake shakes the landscape.
  - Day/night +3000 pts: the day turns, 10 minutes of day, then 5 each of evening,
    night and dawn. Each option adds 3000 points to your score. The three options can be
    changed until 30 seconds after the start.
  - Sound on / Sound off: the sound effects and the music.
  - The tunes: "Toward Hope", "Beyond the Sunset" and "Starlight" follow the time of day.
  - The bars set the music volume, the effects volume, the music pitch and the balance
    between left and right.

2. The top of the window (the rescue tools, during a game)
  - Help: shows this help. The game stands still while it is open.
  - The helping hand: you start with twice as many hands as children, and every third
    apple eaten gives you one more. Clicking a child uses up one hand and lifts the child;
    move the mouse to carry it and click again to let it go (it lets go by itself after
    three seconds). Grabbing a tool uses no hand. A child you let go walks off to the side
    of the mouse button you pressed: left button to the left, right button to the right.
  - The flag: take it from its button and plant it on the ground; the children gather at
    it and line up. Dropped in the air it is lost. The flag and the helicopter cannot be
    used at the same time.
  - The helicopter: the children gather under its rope and hold on to it. The rope holds
    five children; when a sixth takes hold it breaks. A child you let go from the rope walks
    off to the side of the mouse button you pressed.
  - The left and right ladders: lay one against a cliff or a wall; the children climb it
    from its lower end. Ladders can be joined end to end. Only the coloured part of a
    ladder can be grabbed.
  - The jump shoes: every child not on a rope jumps along towards the side of the mouse
    button you pressed. Click again to stop the jumping.
  - The pad: rest the pointer on one of its arrows to move all the children that way. A
    drag on the field with the right button, the arrow keys and the keys 2, 4, 6 and 8 of
    the number pad do the same.
  - The scroll buttons: rest the pointer on them to move the view left or right; the Z and
    X keys do it too. The distance left to the goal is shown above them.
  - Demo→Start: starts a game. From then on the button is red and reads "Clear→Start".
    The Return key starts a game too, but start the first one with a left click.
  - Pause: pauses the game; while paused the button is green and reads "Resume". The Esc
    key pauses too.
  - END: ends the game and closes the window.
    The points of each tool still in stock are shown above its button.

3. The left side of the window (what happens in the game)
  - Survivors: the children still in play. When none is left the game is over.
  - Time: how long the game has been running.
  - The score (pts): the sum of
      each child                                    1000 points
      the helping hands, 2 x children               300 points each
      flags, helicopters, left ladders, right
        ladders and jump shoes, 5 of each           100 points each
      each option ticked                            3000 points
      each child lost                              -1000 points
      a tool used                                   its points are taken off
      each apple eaten                              100 points (30 apples; every third
                                                    gives one more hand)
      each metre walked towards the goal            10 points (about 2000 metres)
      at the goal, a time bonus: 4800 minus the seconds the game took, counted up in
      steps of 10 (never below 0).
  - Best 10 rescuers: the ten best scores with their names. Only after a goal with a
    score among the best ten can you type your name there; then press "Save my top-10
    name".
  - The signal lamps: green, no danger; yellow blinking, a child is in danger; red
    blinking, a child has been lost.
  - The information board: tells you what is going on.
  - More: children can climb the sideways branches of the apple trees but slide off
    upright branches and leaves. The cores of the apples eaten line up along the bottom,
    three at a time, with a sound at every third. A child whose shadow touches an obstacle
    is lost. Tools do not work on children at the castle, and a child falling from the
    castle costs no points.

4. The bottom of the window
  - The progress bar shows how far the children have come towards the goal.

[ Other ]
  On a computer slower than 500 MHz the game runs slowly.
  Ctrl+L switches the window between English and Japanese.
)";

}  // namespace kelvane
